#pragma once
#include <string_view>

#include "engine/Core.hpp"

// The rope play kit's scenes "rope1" (cutting), "rope2" (swinging) and "rope3" (dragging) and their
// templates, registered by RegisterRopeContent.
void RegisterRopeContent();

// The build order a run uses, chosen by the scene it starts on: started on a rope scene the order is
// "rope1".."rope3" (the kit's own corner menu loads by index), otherwise the game's, splash first.
void SelectBuildOrder(std::string_view firstScene);
bool IsRopeScene(std::string_view name);

// Template names.
inline constexpr const char* kRopeLinkTemplate = "Rope/RopeLink";
inline constexpr const char* kBreakableRopeLinkTemplate = "Rope/BreakableRopeLink";
inline constexpr const char* kHosePieceTemplate = "Rope/HosePiece";
