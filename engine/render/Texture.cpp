#include "engine/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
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
    if (g_forget) g_forget(g_forgetCtx, uid);
}
}  // namespace detail

namespace {
std::atomic<std::uint64_t> g_nextUid{1};

std::size_t Bytes(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f);
}

bool LooksLikeSvg(const std::string& bytes) {
    auto head = bytes.substr(0, 512);
    return head.find("<svg") != std::string::npos || head.find("<?xml") != std::string::npos;
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), uid_(g_nextUid++) {
    // calloc: a large block comes zeroed from the system, its pages untouched until drawn into.
    pixels_ = static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(1, Bytes(width_, height_)), 1));
    if (!pixels_) throw std::bad_alloc();
}

Texture::Texture(FromSurfaceTag, SDL_Surface* surface)
    : width_(surface->w),
      height_(surface->h),
      pixels_(static_cast<std::uint8_t*>(surface->pixels)),
      surface_(surface),
      uid_(g_nextUid++) {}

Texture::~Texture() {
    detail::ForgetTexture(uid_);
    if (surface_)
        SDL_FreeSurface(surface_);
    else
        std::free(pixels_);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::uint8_t* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& what) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = LooksLikeSvg(bytes) ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Warning("Could not decode picture \"" + what + "\": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
    }
    if (rgba->pitch == rgba->w * 4 && !SDL_MUSTLOCK(rgba) && rgba->pixels)
        return std::shared_ptr<Texture>(new Texture(FromSurfaceTag{}, rgba));
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            tex->pixels_ + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadOrPlaceholder(const std::string& path) {
    if (auto t = Resources::Load<Texture>(path)) return t;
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

void RegisterTextureLoaders() {
    Resources::RegisterLoader(
        typeid(Texture), {"png", "jpg", "jpeg", "svg"},
        [](const std::string& bytes, const std::string& file) -> std::shared_ptr<Asset> {
            return Texture::Decode(bytes, file);
        });
}

}  // namespace engine
