#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Math.hpp"

namespace engine {

class Texture;

// The last drawn frame (headless surface or window).
class Screenshot {
public:
    // Writes the frame as PNG; false (and a warning) when nothing is drawn (None backend).
    static bool Save(const std::filesystem::path& file);
    // The frame's pixels (top-left origin); null when nothing is drawn.
    static std::shared_ptr<Texture> Capture();
    // One pixel in screen coordinates (bottom-left origin, y up); clear when nothing is drawn.
    static Color ReadPixel(int x, int y);
};

}  // namespace engine
