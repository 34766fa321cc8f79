/*
 * Holds RGBA pictures and decodes them from file bytes. An SVG with a pixel size is kept as text
 * and given its size at once; RasterizeFor draws it later, and again when a larger scale is asked
 * for. The logical size stays fixed while the pixel size follows the raster. Each texture has a
 * unique id, which its destructor reports through a hook so that whatever is stored under that id
 * can be dropped.
 */
#include "engine/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/render/detail/TextureCache.hpp"

namespace engine {

namespace detail {
namespace {
ForgetTextureFn g_forget = nullptr;
void* g_forgetCtx = nullptr;
}  // namespace
void SetTextureForgetHook(ForgetTextureFn fn, void* ctx) {
    g_forget = fn;
    g_forgetCtx = ctx;
}
void ForgetTexture(std::uint64_t uid) {
    // Textures may be destroyed while no hook is set, in which case nothing is reported.
    if (g_forget) g_forget(g_forgetCtx, uid);
}
}  // namespace detail

namespace {
// Ids start at 1 and only count up, so a new texture does not inherit the id of a destroyed one.
std::atomic<std::uint64_t> g_nextUid{1};

std::uint8_t ToByte(float v) {
    // Clamps, then rounds to the nearest step: 0.5 gives 128.
    return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f);
}

std::atomic<std::uint64_t> g_rasterizations{0};

bool LooksLikeSvg(const std::string& bytes) {
    // Only the first 512 bytes are searched, which keeps the test cheap for large pictures.
    auto head = bytes.substr(0, 512);
    return head.find("<svg") != std::string::npos || head.find("<?xml") != std::string::npos;
}

// A length attribute of the <svg> element in plain pixels ("120" or "120px"); 0 when it is missing
// or in other units.
float SvgLength(const std::string& tag, const char* name) {
    // The leading space stops "stroke-width=" from matching "width=".
    const std::string key = std::string(" ") + name + "=";
    auto at = tag.find(key);
    if (at == std::string::npos) return 0;
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return 0;
    const char quote = tag[at++];
    auto end = tag.find(quote, at);
    if (end == std::string::npos) return 0;
    std::string v = tag.substr(at, end - at);
    char* rest = nullptr;
    float f = std::strtof(v.c_str(), &rest);
    std::string unit = rest ? std::string(rest) : std::string();
    // !(f > 0) also refuses NaN. "120px" gives 120, while "100%" leaves "%" as its unit and gives
    // 0.
    if (!(f > 0) || !std::isfinite(f) || (!unit.empty() && unit != "px")) return 0;
    return f;
}

// The size SDL_image gives an SVG drawn at its own size, read from the <svg> element's width and
// height; false when they are not given in pixels (the picture is then rasterised to learn it).
bool SvgOwnSize(const std::string& bytes, int& w, int& h) {
    auto start = bytes.find("<svg");
    if (start == std::string::npos) return false;
    auto end = bytes.find('>', start);
    if (end == std::string::npos) return false;
    std::string tag = bytes.substr(start, end - start);
    // Attributes may be separated by line breaks or tabs; SvgLength looks for a plain space before
    // the name.
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    const float fw = SvgLength(tag, "width"), fh = SvgLength(tag, "height");
    if (fw <= 0 || fh <= 0 || fw > 16384 || fh > 16384) return false;
    // Fractions round up: a width of 120.4 gives 121 pixels.
    w = static_cast<int>(std::ceil(fw));
    h = static_cast<int>(std::ceil(fh));
    return true;
}

// RGBA rows of a surface, whatever its format; false when it cannot be converted.
bool CopyRgba(SDL_Surface* loaded, std::vector<std::uint8_t>& out, int& w, int& h) {
    // The converted surface is a separate one and is freed here; the caller still owns and frees
    // `loaded`.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.assign(static_cast<std::size_t>(w) * h * 4, 0);
    SDL_LockSurface(rgba);
    // Goes row by row because a surface's pitch may include padding beyond w * 4 bytes, while the
    // output is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(
            out.data() + static_cast<std::size_t>(y) * w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

// The SVG source kept for later rasterising, with the name used in warnings.
struct Texture::Svg {
    std::string text;
    std::string what;
};

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixelWidth_(width_),
      pixelHeight_(height_),
      rgba_(static_cast<std::size_t>(width_) * height_ * 4, 0),
      uid_(g_nextUid++) {}

Texture::~Texture() {
    detail::ForgetTexture(uid_);
}

Color Texture::GetPixel(int x, int y) const {
    EnsurePixels();
    // Bounds follow the pixels held, which can outnumber width_ by height_ once an SVG is
    // rasterised larger. Reads outside give clear, and SetPixel ignores writes outside.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return Color::Clear();
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * pixelWidth_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    KeepPixels();
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * pixelWidth_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    KeepPixels();
    for (int y = 0; y < pixelHeight_; ++y)
        for (int x = 0; x < pixelWidth_; ++x)
            SetPixel(x, y, c);
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& what) {
    if (LooksLikeSvg(bytes)) {
        int w = 0, h = 0;
        if (SvgOwnSize(bytes, w, h)) {
            // Rasterised on first need, at the size it is first drawn.
            auto tex = std::make_shared<Texture>(0, 0);
            tex->width_ = tex->pixelWidth_ = w;
            tex->height_ = tex->pixelHeight_ = h;
            tex->svg_ = std::make_shared<const Svg>(Svg{bytes, what});
            return tex;
        }
    }
    // SDL reads straight from `bytes` without copying, so the stream must be closed before the
    // string goes away.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    const bool svg = LooksLikeSvg(bytes);
    // The 0 tells SDL_image not to close the stream, leaving one SDL_RWclose for both loaders.
    SDL_Surface* loaded = svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Warning("Could not decode picture \"" + what + "\": " + IMG_GetError());
        return nullptr;
    }
    if (svg) ++g_rasterizations;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    const bool ok = CopyRgba(loaded, pixels, w, h);
    SDL_FreeSurface(loaded);
    if (!ok) return nullptr;
    auto tex = std::make_shared<Texture>(0, 0);
    tex->width_ = tex->pixelWidth_ = w;
    tex->height_ = tex->pixelHeight_ = h;
    tex->rgba_ = std::move(pixels);
    if (svg) {
        tex->svg_ = std::make_shared<const Svg>(Svg{bytes, what});
        // This raster was made at the picture's own size, so RasterizeFor redraws it only for
        // scales above 1.
        tex->rasterScale_ = 1;
    }
    return tex;
}

void Texture::RasterizeFor(float scale) const {
    if (!svg_ || width_ <= 0 || height_ <= 0) return;
    constexpr float kMaxScale = 4.f;
    constexpr int kMaxSide = 4096;
    if (!(scale > 1)) scale = 1;  // NaN too
    // Rounds up to quarter steps so that small zoom changes reuse one raster: 1.3 becomes 1.5. The
    // small subtraction keeps float error from pushing an exact 1.25 up to 1.5.
    scale = std::min(std::ceil(scale * 4.f - 1e-3f) / 4.f, kMaxScale);
    // Limits the longer side: a 2000 pixel picture stops at 4096 / 2000 = 2.048. The next line
    // restores 1 for pictures already longer than the limit.
    scale = std::min(scale, static_cast<float>(kMaxSide) / static_cast<float>(std::max(width_, height_)));
    scale = std::max(scale, 1.f);
    // The raster only ever grows; a smaller scale keeps the finer pixels.
    if (!rgba_.empty() && scale <= rasterScale_) return;
    const int pw = static_cast<int>(std::ceil(width_ * scale - 1e-3f));
    const int ph = static_cast<int>(std::ceil(height_ * scale - 1e-3f));
    SDL_RWops* rw = SDL_RWFromConstMem(svg_->text.data(), static_cast<int>(svg_->text.size()));
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    if (rw) SDL_RWclose(rw);
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    const bool ok = loaded && CopyRgba(loaded, pixels, w, h);
    if (loaded) SDL_FreeSurface(loaded);
    ++g_rasterizations;
    if (!ok || w <= 0 || h <= 0) {
        Log::Warning("Could not rasterise picture \"" + svg_->what + "\": " + IMG_GetError());
        if (rgba_.empty()) {
            // Keep the promised size: a clear picture rather than none.
            pixelWidth_ = width_;
            pixelHeight_ = height_;
            rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
            // Recording the highest scale makes later calls return early, so a broken SVG is not
            // tried and logged again on each one. If older pixels exist they stay in use instead.
            rasterScale_ = kMaxScale;
        }
        return;
    }
    rgba_ = std::move(pixels);
    pixelWidth_ = w;
    pixelHeight_ = h;
    rasterScale_ = scale;
    // Counts successful redraws only, since a failed one leaves the version as it was.
    ++version_;
}

std::uint64_t Texture::RasterizationCount() {
    return g_rasterizations.load();
}

std::shared_ptr<Texture> Texture::LoadOrPlaceholder(const std::string& path) {
    if (auto t = Resources::Load<Texture>(path)) return t;
    // Remembers reported paths, so a missing picture that is requested repeatedly logs one
    // warning.
    static std::set<std::string> warned;
    if (warned.insert(path).second) Log::Warning("Missing picture \"" + path + "\"");
    return Placeholder();
}

std::shared_ptr<Texture> Texture::WhiteShared() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->Fill(Color::White());
        return t;
    }();
    return white;
}

const Texture* Texture::White() {
    // The raw pointer stays valid because the static in WhiteShared keeps its own reference.
    return WhiteShared().get();
}

std::shared_ptr<Texture> Texture::Placeholder() {
    static std::shared_ptr<Texture> check = [] {
        auto t = std::make_shared<Texture>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                t->SetPixel(x, y, ((x / 16 + y / 16) % 2) ? Color::White() : Color{1, 0, 1, 1});
        return t;
    }();
    return check;
}

// Must run before pictures are loaded by path, since it ties these extensions to Decode.
void RegisterTextureLoaders() {
    Resources::RegisterLoader(
        typeid(Texture), {"png", "jpg", "jpeg", "svg"},
        [](const std::string& bytes, const std::string& file) -> std::shared_ptr<Asset> {
            return Texture::Decode(bytes, file);
        });
}

}  // namespace engine
