#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/io/Resources.hpp"

namespace engine {

// A picture in memory: RGBA bytes, rows from the top. Loaded through Resources from PNG, JPEG or SVG.
//
// A texture has two sizes. Its logical size (width(), height()) is what sprites, UI sizes, atlases and
// pixels-per-unit measure in: for an SVG it is the picture's own size (100 pixels per world unit of
// art). Its pixel size (pixelWidth(), pixelHeight()) is how many texels it holds. The two are the same
// for every picture but an SVG, which is rasterised when it is first needed, at the size it is drawn on
// screen (never below its own size), and again larger when it is later drawn larger; texture
// coordinates are fractions of the picture, so drawing maps them onto whatever pixels it holds. The
// drawing backend uploads it on first use and again after Apply() or a new rasterisation.
class Texture : public Asset {
public:
    Texture(int width, int height);  // transparent black
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const {
        EnsurePixels();
        return pixelWidth_;
    }
    int pixelHeight() const {
        EnsurePixels();
        return pixelHeight_;
    }

    // Pixel access in texels; (0, 0) is the top-left texel. Call Apply() after changing pixels. Writing
    // to an SVG picture's pixels (SetPixel, Fill, the writable data()) keeps them as they are: it is
    // not rasterised again.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    void Apply() { ++version_; }
    const std::uint8_t* data() const {
        EnsurePixels();
        return rgba_.data();
    }
    std::uint8_t* data() {
        KeepPixels();
        return rgba_.data();
    }

    // Decodes PNG, JPEG or SVG bytes; null (and a warning naming `what`) when they are not a picture.
    // An SVG keeps its bytes and is rasterised on first need.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& what);
    // Resources::Load<Texture>(path), or the placeholder check (logged once per path) when missing.
    static std::shared_ptr<Texture> LoadOrPlaceholder(const std::string& path);
    // A 1x1 opaque white texture (for tinted rectangles and fades).
    static const Texture* White();
    static std::shared_ptr<Texture> WhiteShared();
    // The magenta and white check shown for a missing picture.
    static std::shared_ptr<Texture> Placeholder();

    // True for a picture made from SVG text, whose pixels follow the size it is drawn at.
    bool scalable() const { return svg_ != nullptr; }
    // Rasterises an SVG picture so that `scale` texels cover one logical pixel (rounded up to a
    // quarter, at least 1, at most 4, and at most 4096 texels a side). The pixels only grow: a picture
    // already held as large or larger is left alone. Nothing for other pictures.
    void RasterizeFor(float scale) const;
    // SVG rasterisations done in this process (every picture's first and each later larger one).
    static std::uint64_t RasterizationCount();

    // Backend book-keeping.
    std::uint64_t uid() const { return uid_; }
    unsigned version() const { return version_; }

private:
    struct Svg;
    void EnsurePixels() const {
        if (svg_ && rgba_.empty()) RasterizeFor(1.f);
    }
    void KeepPixels() {
        EnsurePixels();
        svg_.reset();
    }

    int width_, height_;
    mutable int pixelWidth_, pixelHeight_;
    mutable std::vector<std::uint8_t> rgba_;
    std::uint64_t uid_;
    mutable unsigned version_ = 0;
    std::shared_ptr<const Svg> svg_;  // the SVG text of a scalable picture
    mutable float rasterScale_ = 0;   // texels per logical pixel now held (0: none yet)
};

// Registers the picture loaders ("png", "jpg", "jpeg", "svg") with Resources.
void RegisterTextureLoaders();

}  // namespace engine
