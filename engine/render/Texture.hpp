#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/io/Resources.hpp"

struct SDL_Surface;

namespace engine {

// A picture in memory: RGBA bytes, rows from the top. Loaded through Resources from PNG, JPEG or SVG
// (an SVG is rasterised at its natural size, i.e. 100 pixels per world unit of art). The drawing
// backend uploads it on first use and again after Apply().
class Texture : public Asset {
public:
    Texture(int width, int height);  // transparent black
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel access; (0, 0) is the top-left texel. Call Apply() after changing pixels.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    void Apply() { ++version_; }
    const std::uint8_t* data() const { return pixels_; }
    std::uint8_t* data() { return pixels_; }

    // Decodes PNG, JPEG or SVG bytes; null (and a warning naming `what`) when they are not a picture.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& what);
    // Resources::Load<Texture>(path), or the placeholder check (logged once per path) when missing.
    static std::shared_ptr<Texture> LoadOrPlaceholder(const std::string& path);
    // A 1x1 opaque white texture (for tinted rectangles and fades).
    static const Texture* White();
    static std::shared_ptr<Texture> WhiteShared();
    // The magenta and white check shown for a missing picture.
    static std::shared_ptr<Texture> Placeholder();

    // Backend book-keeping.
    std::uint64_t uid() const { return uid_; }
    unsigned version() const { return version_; }

private:
    struct FromSurfaceTag {};
    // Takes over an RGBA32 surface whose rows are packed: its pixels become the texture's own.
    Texture(FromSurfaceTag, SDL_Surface* surface);

    int width_, height_;
    // The RGBA bytes: a zeroed block of their own, or the pixels of a decoded surface taken over as
    // they are (a decode keeps a single copy of a picture instead of two).
    std::uint8_t* pixels_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::uint64_t uid_;
    unsigned version_ = 0;
};

// Registers the picture loaders ("png", "jpg", "jpeg", "svg") with Resources.
void RegisterTextureLoaders();

}  // namespace engine
