#pragma once
// The settings store's text form, for the store itself and the fuzz target of its reader.
#include <string>
#include <string_view>

namespace engine::detail {

// Replaces the store's keys with those of a settings text; false (and why) when the text is not a
// JSON object, in which case the store is left as it was.
bool ReadSettingsText(std::string_view text, std::string* why = nullptr);
// The store as it is written to the file.
std::string SettingsText();

}  // namespace engine::detail
