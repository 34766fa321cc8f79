/*
 * Draws the loaded scenes through SDL, into a window or onto a headless surface. OnDraw gathers
 * the active renderers, lets DrawCamera cull, sort and draw them for each camera, and then reports
 * visibility changes; OnAfterGUI saves due screenshots and presents the frame. The Backend owns
 * the SDL objects and queues triangles that share a texture until the texture or clip changes, so
 * whatever bypasses that queue must flush it first to keep the drawing order. Without a backend,
 * culling and visibility still run but nothing is drawn.
 */
#include "engine/render/RenderModule.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/StartupTimes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/detail/GraphicsCard.hpp"
#include "engine/render/detail/HeadlessCaches.hpp"
#include "engine/render/detail/RenderAccess.hpp"
#include "engine/render/detail/TextureCache.hpp"

namespace engine {

namespace {
RenderModule* g_module = nullptr;

// Screen pixels one logical pixel of `t` covers at most in these triangles (their largest stretch,
// from the texture's logical pixels to the screen); 0 when none of them is drawn with any area.
float DrawnScale(const Texture& t, const SDL_Vertex* v, std::size_t count) {
    const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
    float best = 0;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const float ex1 = v[i + 1].position.x - v[i].position.x, ey1 = v[i + 1].position.y - v[i].position.y;
        const float ex2 = v[i + 2].position.x - v[i].position.x, ey2 = v[i + 2].position.y - v[i].position.y;
        const float tx1 = (v[i + 1].tex_coord.x - v[i].tex_coord.x) * tw;
        const float ty1 = (v[i + 1].tex_coord.y - v[i].tex_coord.y) * th;
        const float tx2 = (v[i + 2].tex_coord.x - v[i].tex_coord.x) * tw;
        const float ty2 = (v[i + 2].tex_coord.y - v[i].tex_coord.y) * th;
        const float det = tx1 * ty2 - tx2 * ty1;
        // The triangle's texture coordinates span no area, so the mapping cannot be inverted.
        if (std::abs(det) < 1e-6f) continue;
        // J maps texel steps to screen steps: J = E * T^-1; its largest singular value is the stretch.
        const float a = (ex1 * ty2 - ex2 * ty1) / det, b = (ex2 * tx1 - ex1 * tx2) / det;
        const float c = (ey1 * ty2 - ey2 * ty1) / det, d = (ey2 * tx1 - ey1 * tx2) / det;
        const float sum = a * a + b * b + c * c + d * d, dj = a * d - b * c;
        // The sum is that of the two squared stretches and dj is their product, so this solves for
        // the larger one. A 10x10 picture drawn 20 wide and 30 high gives a sum of 13 and dj of 6,
        // hence sqrt((13 + 5) / 2) = 3. The max keeps rounding from putting a negative number
        // under the root.
        const float stretch = std::sqrt(0.5f * (sum + std::sqrt(std::max(0.f, sum * sum - 4 * dj * dj))));
        best = std::max(best, stretch);
    }
    return best;
}

SDL_Color ToSdl(Color c) {
    // Adding a half rounds to the nearest step, so 0.5 becomes 128; values outside 0..1 are
    // clamped first because the cast could not hold them.
    auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

// The SDL side: a window with an accelerated renderer, or a software renderer over a surface.
struct RenderModule::Backend {
    // A finished backend has either a window or a surface, and the methods below test these
    // pointers to tell the two modes apart.
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false;
    struct Uploaded {
        SDL_Texture* tex;
        unsigned version;
        int w, h;  // texels of the upload
    };
    // Keyed by the texture's uid; the stored version tells Upload when the pixels have changed
    // since.
    std::unordered_map<std::uint64_t, Uploaded> textures;

    // Headless only: cut-outs and turned quads of keyed pictures (see detail/HeadlessCaches.hpp).
    detail::HeadlessCaches caches;
    const Texture* quadRunTex = nullptr;  // texture of the cached quads blitted since the last batch

    // Pending geometry of the current batch.
    std::vector<SDL_Vertex> verts;
    const Texture* batchTex = nullptr;
    int* drawCalls = nullptr;
    // Kept by SetClip. TryCopy and TryCachedQuad step aside while it is set, leaving clipped quads
    // to the triangle path.
    bool clipped = false;

    // The order matters. The hook goes first because it holds a pointer to this object, textures
    // go before the renderer that owns them, and the surface goes after the renderer that draws
    // into it.
    ~Backend() {
        detail::SetTextureForgetHook(nullptr, nullptr);
        for (auto& [uid, u] : textures)
            SDL_DestroyTexture(u.tex);
        caches.Clear();  // its scratch target belongs to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Called through the texture hook with the Backend as context; drops what was kept for that
    // uid, so the maps do not hold on to pictures that are gone.
    static void Forget(void* ctx, std::uint64_t uid) {
        auto* self = static_cast<Backend*>(ctx);
        self->caches.Forget(uid);
        auto it = self->textures.find(uid);
        if (it == self->textures.end()) return;
        SDL_DestroyTexture(it->second.tex);
        self->textures.erase(it);
    }

    // Returns the SDL copy of a texture, creating or refreshing it when needed. An unchanged
    // version returns the stored copy at once, a changed one of the same size is updated in place,
    // and a changed size means a new SDL texture. Null, for no texture or a failed creation, makes
    // Flush draw plain coloured triangles.
    SDL_Texture* Upload(const Texture* t) {
        if (!t) return nullptr;
        auto it = textures.find(t->uid());
        if (it != textures.end() && it->second.version == t->version()) return it->second.tex;
        // SDL refuses textures with a zero side, so an empty picture gets a 1x1 upload whose
        // pixels are not filled in below.
        const int w = std::max(1, t->pixelWidth()), h = std::max(1, t->pixelHeight());
        SDL_Texture* tex = it != textures.end() ? it->second.tex : nullptr;
        if (tex && (it->second.w != w || it->second.h != h)) {
            // A picture rasterised again at a new size.
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        if (!tex) {
            tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!tex) {
                // If there was an entry, its SDL texture has just been destroyed; keeping it would
                // leave a dangling pointer for the next call.
                textures.erase(t->uid());
                return nullptr;
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, window ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
        if (t->pixelWidth() > 0 && t->pixelHeight() > 0)
            SDL_UpdateTexture(tex, nullptr, t->data(), t->pixelWidth() * 4);
        textures[t->uid()] = {tex, t->version(), w, h};
        return tex;
    }

    // Blits an untinted, unmirrored copy straight onto the headless surface; false when the renderer
    // has to draw it. The destination is cut to whole pixels the way the renderer cuts it.
    bool BlitCut(const Texture* t, const SDL_Rect& src, const SDL_FRect& dst) {
        if (!surface || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
            src.x + src.w > t->pixelWidth() || src.y + src.h > t->pixelHeight())
            return false;
        SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                   static_cast<int>(dst.h)};
        if (d.w <= 0 || d.h <= 0) return false;
        bool edge = d.x < 0 || d.y < 0 || d.x + d.w > surface->w || d.y + d.h > surface->h;
        SDL_Surface* cut = caches.CutFor(surface, t, src, d.w, d.h, edge);
        if (!cut) return false;
        // Commands still queued in the renderer must reach the surface before this direct blit, or
        // earlier drawing would land on top of it later.
        SDL_RenderFlush(renderer);
        // The software renderer can leave its own clip rectangle on the surface, and that would
        // cut the blit.
        SDL_SetClipRect(surface, nullptr);
        SDL_BlitSurface(cut, nullptr, surface, &d);
        return true;
    }

    // Starts a frame: quads not drawn in the last frame are dropped.
    void NewFrame() {
        quadRunTex = nullptr;
        caches.NewFrame();
    }

    // Draws an untinted turned quad of a keyed picture as a cached blit; false when it goes to the
    // renderer as triangles this time.
    bool TryCachedQuad(const Texture* t, const SDL_Vertex* v) {
        if (!surface || !t || clipped || t->pixelWidth() <= 0 || t->pixelHeight() <= 0) return false;
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        float u0 = v[0].tex_coord.x, u1 = u0, w0 = v[0].tex_coord.y, w1 = w0;
        for (int i = 0; i < 6; ++i) {
            const SDL_Color& c = v[i].color;
            // The bitwise AND is 255 only when all four bytes are 255, so this lets through opaque
            // white alone: cached pictures carry no tint.
            if ((c.r & c.g & c.b & c.a) != 255) return false;
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
            u0 = std::min(u0, v[i].tex_coord.x);
            u1 = std::max(u1, v[i].tex_coord.x);
            w0 = std::min(w0, v[i].tex_coord.y);
            w1 = std::max(w1, v[i].tex_coord.y);
        }
        // Moving a quad by whole pixels does not change its fill, nor does cutting it at the right or
        // bottom border; a quad that crosses the left or top border is filled where it is on that axis,
        // so the scratch cuts it at the same place.
        if (x1 < 0 || y1 < 0 || x0 > surface->w || y0 > surface->h) return false;
        // Whole pixels are taken off so the same quad elsewhere finds the same cache entry. A quad
        // from x 100.25 to 120.75 gets ox 100, local corners 0.25 and 20.75 and a width of 21 + 1
        // = 22; moved to 200.25 it has the same key. One starting at -3.5 keeps ox 0 and its local
        // -3.5.
        const float ox = x0 < 0 ? 0.f : std::floor(x0), oy = y0 < 0 ? 0.f : std::floor(y0);
        if (x1 - ox < 1 || y1 - oy < 1) return false;
        const int w = static_cast<int>(std::ceil(x1 - ox)) + 1, h = static_cast<int>(std::ceil(y1 - oy)) + 1;
        if (w > detail::HeadlessCaches::kScratch || h > detail::HeadlessCaches::kScratch) return false;
        if (!(u0 >= 0 && w0 >= 0 && u1 <= 1 && w1 <= 1)) return false;
        detail::HeadlessCaches::QuadKey key{t->uid(), t->version(), {}};
        SDL_Vertex local[6];
        for (int i = 0; i < 6; ++i) {
            local[i] = v[i];
            local[i].position.x -= ox;
            local[i].position.y -= oy;
            // The key holds four numbers for each of the six corners, place and texture
            // coordinate, beside the uid and version. A change to the picture therefore misses the
            // old entry.
            key.f[i * 4] = local[i].position.x;
            key.f[i * 4 + 1] = local[i].position.y;
            key.f[i * 4 + 2] = v[i].tex_coord.x;
            key.f[i * 4 + 3] = v[i].tex_coord.y;
        }
        bool fillNow = false;
        detail::HeadlessCaches::Quad* q = caches.SeeQuad(key, fillNow);
        if (!q) return false;
        if (fillNow) {
            // The texels the quad can sample, one more on each side for rounding.
            const int tw = t->pixelWidth(), th = t->pixelHeight();
            // With u from 0.25 to 0.5 on a picture 64 texels wide, the range is 16..32, widened to
            // 15..33 with the end exclusive. The limits keep it inside the picture.
            int tx0 = std::max(0, static_cast<int>(std::floor(u0 * tw)) - 1);
            int ty0 = std::max(0, static_cast<int>(std::floor(w0 * th)) - 1);
            int tx1 = std::min(tw, static_cast<int>(std::ceil(u1 * tw)) + 1);
            int ty1 = std::min(th, static_cast<int>(std::ceil(w1 * th)) + 1);
            SDL_Texture* tex = Upload(t);
            if (tex && detail::HeadlessCaches::Keyed(t, SDL_Rect{tx0, ty0, tx1 - tx0, ty1 - ty0})) {
                // Queued triangles are sent out before FillQuad borrows the renderer.
                Flush();
                batchTex = nullptr;
                q->surf = caches.FillQuad(renderer, tex, local, w, h);
            }
        }
        // An entry without a picture means the quad was not filled, for example because its texels
        // are not keyed; the caller then draws triangles.
        if (!q->surf) return false;
        Flush();
        batchTex = nullptr;
        SDL_RenderFlush(renderer);
        SDL_SetClipRect(surface, nullptr);
        SDL_Rect d{static_cast<int>(ox), static_cast<int>(oy), w, h};
        SDL_BlitSurface(q->surf, nullptr, surface, &d);
        // A run of cached quads from one texture counts as a single draw call, much as a batch
        // would. Flushing triangles or taking the copy path ends the run.
        if (drawCalls && quadRunTex != t) ++*drawCalls;
        quadRunTex = t;
        return true;
    }

    void Flush() {
        if (verts.empty()) return;
        quadRunTex = nullptr;
        // The upload happens here, not when vertices are queued, so a picture rasterised again in
        // the meantime is drawn from its latest pixels.
        SDL_RenderGeometry(renderer, Upload(batchTex), verts.data(), static_cast<int>(verts.size()), nullptr,
                           0);
        verts.clear();
        if (drawCalls) ++*drawCalls;
    }

    // The software renderer draws an upright, evenly tinted quad much faster as a copy than as two
    // triangles; `v` holds the six corners in the order DrawList::AddQuad writes them.
    bool TryCopy(const Texture* t, const SDL_Vertex* v) {
        // Under a clip rectangle SDL cuts the source of a scaled copy in whole texels (a stretched
        // 1x1 picture can vanish), so clipped quads stay triangles.
        if (window || !t || clipped) return false;
        const SDL_FPoint& a = v[0].position;  // bottom-left on screen (y down)
        const SDL_FPoint& b = v[1].position;
        const SDL_FPoint& c = v[2].position;
        const SDL_FPoint& d = v[5].position;
        constexpr float kEps = 1e-3f;
        // The four sides must be level or upright to within a thousandth of a pixel; a turned quad
        // goes on to TryCachedQuad or the triangles.
        if (std::abs(a.y - b.y) > kEps || std::abs(b.x - c.x) > kEps || std::abs(c.y - d.y) > kEps ||
            std::abs(d.x - a.x) > kEps)
            return false;
        for (int i = 1; i < 6; ++i)
            if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
        // The texture's axes must run along the quad's own. A picture turned by a quarter inside
        // an upright quad fails here, because a copy can only mirror and scale.
        if (v[0].tex_coord.y != v[1].tex_coord.y || v[1].tex_coord.x != v[2].tex_coord.x ||
            v[2].tex_coord.y != v[5].tex_coord.y || v[5].tex_coord.x != v[0].tex_coord.x)
            return false;
        // Uploading comes before the flush, so a failure leaves the batch as it was and the quad
        // can still join it.
        SDL_Texture* tex = Upload(t);
        if (!tex) return false;
        Flush();
        batchTex = nullptr;
        float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, vb = v[0].tex_coord.y, vt = v[2].tex_coord.y;
        const int tw = t->pixelWidth(), th = t->pixelHeight();
        // Fractions become whole texels: u from 0.25 to 0.75 on a picture 64 wide gives x 16 and
        // width 32. The min and abs make mirrored coordinates yield the same rectangle, and the
        // flip flags carry the direction.
        SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)),
                     static_cast<int>(std::lround(std::min(vb, vt) * th)),
                     static_cast<int>(std::lround(std::abs(u1 - u0) * tw)),
                     static_cast<int>(std::lround(std::abs(vb - vt) * th))};
        // Screen x grows from a to b and screen y from d (top) to a (bottom) for an unmirrored quad.
        int flip = SDL_FLIP_NONE;
        // Only a disagreement between screen and texture direction is a mirror; when both run
        // backwards the picture comes out the right way round.
        if ((b.x < a.x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((a.y < d.y) != (vb < vt)) flip |= SDL_FLIP_VERTICAL;
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, d.y), std::abs(b.x - a.x), std::abs(a.y - d.y)};
        const SDL_Color& col = v[0].color;
        quadRunTex = nullptr;
        // The direct blit knows neither tint nor mirroring, so those cases, and any that BlitCut
        // refuses, use the renderer's copy below.
        if (flip == SDL_FLIP_NONE && (col.r & col.g & col.b & col.a) == 255 && BlitCut(t, src, dst)) {
            if (drawCalls) ++*drawCalls;
            return true;
        }
        SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(tex, v[0].color.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, tex, &src, &dst);
        else
            SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The tint is stored on the SDL texture, which stays in the map for later use, so it is
        // set back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        if (drawCalls) ++*drawCalls;
        return true;
    }

    void Begin(const Texture* t) {
        // The queue holds vertices of one texture at a time; flushing on a change keeps
        // overlapping pictures in the order they were drawn.
        if (t != batchTex) {
            Flush();
            batchTex = t;
        }
    }

    void SetClip(const std::optional<Rect>& clip) {
        // Vertices already queued belong to the old clip and have to be drawn before it changes.
        Flush();
        clipped = clip.has_value();
        if (!clip) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                   static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
        SDL_RenderSetClipRect(renderer, &r);
    }
};

RenderModule::RenderModule(RendererKind kind, int width, int height)
    : kind_(kind), width_(width), height_(height) {
    g_module = this;
    RegisterTextureLoaders();
    // The initialisers hold the sizes as given; Reset raises them to at least 1 and builds the
    // backend.
    Reset(kind, width, height);
}

RenderModule::~RenderModule() {
    backend_.reset();
    // A module created later has taken this place, and destroying an older one must not clear it.
    if (g_module == this) g_module = nullptr;
}

RenderModule* RenderModule::Get() {
    return g_module;
}

bool RenderModule::drawing() const {
    return backend_ && backend_->renderer;
}

void RenderModule::Reset(RendererKind kind, int width, int height) {
    // The old backend goes before the new one is made, because its destructor removes the texture
    // hook; the other way round it would take away the hook just installed.
    backend_.reset();
    kind_ = kind;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (kind == RendererKind::None) return;
    auto b = std::make_unique<Backend>();
    if (kind == RendererKind::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            b->videoInit = true;
            StartupTimes::Mark("video");
            // Made hidden and shown once its renderer is chosen: an OpenGL renderer remakes the window.
            b->window = SDL_CreateWindow("farm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                         height_, SDL_WINDOW_HIDDEN);
            StartupTimes::Mark("window");
            // Without a graphics card (and unless SDL_RENDER_DRIVER asks otherwise) SDL's software
            // renderer draws into an X shared-memory image, not into an emulated OpenGL texture.
            if (b->window && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
                !detail::DrawsOnGraphicsCard(b->window)) {
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_SOFTWARE);
            }
            // Falls back in steps: an accelerated renderer with vsync first, then whatever SDL
            // offers with no flags.
            if (b->window && !b->renderer)
                b->renderer =
                    SDL_CreateRenderer(b->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (b->window && !b->renderer) b->renderer = SDL_CreateRenderer(b->window, -1, 0);
            if (b->renderer) SDL_ShowWindow(b->window);
            StartupTimes::Mark("renderer");
        }
        if (!b->renderer) {
            // The message is logged before the reset, since tearing down the window and video may
            // replace SDL's error text.
            Log::Warning(std::string("No window could be opened, drawing headless: ") + SDL_GetError());
            b.reset();
            b = std::make_unique<Backend>();
            // Remembering Headless makes a later Resize rebuild the surface instead of trying the
            // window again.
            kind_ = RendererKind::Headless;
        }
    }
    if (!b->renderer) {
        b->surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (b->surface) b->renderer = SDL_CreateSoftwareRenderer(b->surface);
        if (!b->renderer) {
            Log::Warning(std::string("No drawing surface: ") + SDL_GetError());
            // The half-built backend is released on return and backend_ stays null, so drawing()
            // reports false while OnDraw goes on with culling.
            kind_ = RendererKind::None;
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    b->drawCalls = &drawCalls_;
    // The address given to the hook stays right after the move below, which passes on ownership
    // and leaves the object where it is.
    detail::SetTextureForgetHook(&Backend::Forget, b.get());
    backend_ = std::move(b);
}

void RenderModule::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (backend_ && backend_->window) {
        width_ = width;
        height_ = height;
        // A window keeps its renderer and uploads through a resize. A headless surface has a fixed
        // size, so below everything is rebuilt and textures are uploaded again when next drawn.
        SDL_SetWindowSize(backend_->window, width, height);
        return;
    }
    Reset(kind_, width, height);
}

void RenderModule::OnSceneUnloading(Scene& s) {
    // Renderers going down with their scene say nothing.
    for (Component* c : detail::ComponentsOf(s))
        if (auto* r = dynamic_cast<Renderer*>(c)) RenderAccess::ForgetVisible(*r);
    // Taking them out here keeps the next OnDraw from reporting them as no longer visible. Dead
    // handles are tested first, as the second test follows the reference.
    std::erase_if(visible_, [&](const Ref<Renderer>& r) { return !r || &r->gameObject().scene() == &s; });
}

void RenderModule::OnDraw() {
    drawCalls_ = 0;
    if (backend_) backend_->NewFrame();
    // Collected once in scene order for all cameras; a renderer's index in this list is the last
    // tie-break when drawing.
    std::vector<Renderer*> all;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        for (Component* c : detail::ComponentsOf(s))
            if (auto* r = dynamic_cast<Renderer*>(c); r && r->isActiveAndEnabled()) all.push_back(r);
    });
    if (backend_) {
        SDL_SetRenderDrawColor(backend_->renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(backend_->renderer, nullptr);
        SDL_RenderClear(backend_->renderer);
    }
    std::vector<Renderer*> seen;
    for (Camera* cam : Camera::allCameras())
        DrawCamera(*cam, all, seen);
    if (backend_) backend_->SetClip(std::nullopt);

    // Visibility callbacks may destroy or deactivate anything, so every renderer is held by a handle
    // before the first one runs. Callbacks run in the order the cameras found them (scene order), not in
    // address order, so a run repeats exactly.
    std::vector<Renderer*> sorted = seen;
    // Sorted by address only to make lookups fast; a renderer seen by several cameras appears more
    // than once and is reduced to one entry.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<char> taken(sorted.size(), 0);
    std::vector<Ref<Renderer>> now;
    now.reserve(sorted.size());
    for (Renderer* r : seen) {
        const auto i =
            static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), r) - sorted.begin());
        if (taken[i]) continue;
        taken[i] = 1;
        now.emplace_back(r);
    }
    std::vector<Ref<Renderer>> before = std::move(visible_);
    // The new list is stored before any callback runs, and the loops walk local copies. A callback
    // that unloads a scene can thus edit visible_ without upsetting them.
    visible_ = now;
    for (auto& r : before)
        if (Renderer* p = r.get(); p && !std::binary_search(sorted.begin(), sorted.end(), p))
            RenderAccess::SetVisible(*p, false);
    for (auto& r : now)
        if (Renderer* p = r.get()) RenderAccess::SetVisible(*p, true);
    // Callbacks may have destroyed some of these renderers, so dead handles are dropped again.
    std::erase_if(visible_, [](const Ref<Renderer>& r) { return !r; });
}

void RenderModule::DrawCamera(Camera& cam, std::vector<Renderer*>& all, std::vector<Renderer*>& seen) {
    // Ties renderers to cameras: one is drawn only by a camera whose root equals its own. Without
    // the hook there is no such split.
    const void* camRoot = hooks_.rootOf ? hooks_.rootOf(cam) : nullptr;
    const Vec3 camPos = cam.transform().position();
    struct Item {
        Renderer* r;
        float z;
        int layer;
        std::pair<int, int> ui;
        std::size_t index;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        // Masking with 31 keeps the shift within the 32 bits of the mask; layer 5 tests bit 32.
        if (!(cam.cullingMask & (1u << (r->gameObject().layer() & 31)))) continue;
        if (hooks_.rootOf && hooks_.rootOf(*r) != camRoot) continue;
        float z = r->transform().position().z;
        float dist = z - camPos.z;
        if (!cam.orthographic && dist < cam.nearClipPlane) continue;
        if (dist > cam.farClipPlane) continue;
        Rect view = cam.ViewRectAt(dist);
        Rect b = r->Bounds();
        // Boxes that merely touch the view count as inside, so a renderer with an empty box still
        // counts as visible when its position is in view.
        if (b.x > view.x + view.w || b.x + b.w < view.x || b.y > view.y + view.h || b.y + b.h < view.y)
            continue;
        Item it{r, z, SortingLayerIndex(r->sortingLayerName), {0, 0}, i};
        if (camRoot && hooks_.uiOrder) it.ui = hooks_.uiOrder(*r);
        items.push_back(it);
        // Recorded before the backend test below, so visibility works even when nothing is drawn.
        seen.push_back(r);
    }
    if (!backend_) return;

    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        SDL_Color bg = ToSdl(cam.backgroundColor);
        backend_->SetClip(std::nullopt);
        SDL_SetRenderDrawColor(backend_->renderer, bg.r, bg.g, bg.b, bg.a);
        // Wipes what earlier cameras drew; with any other clear flag this camera draws over it.
        SDL_RenderClear(backend_->renderer);
    }
    // Under a root the hook's order decides. Otherwise it is sorting layer, then sortingOrder,
    // then z with the larger first, so at equal order an object at z 5 is drawn before one at z 2
    // and may be covered by it. The index settles ties the same way each frame.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (camRoot) {
            if (a.ui != b.ui) return a.ui < b.ui;
            return a.index < b.index;
        }
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });

    const float rot = cam.transform().rotation();
    const float cs = std::cos(-rot * kDeg2Rad), sn = std::sin(-rot * kDeg2Rad);
    const float halfW = width_ * 0.5f, halfH = height_ * 0.5f;
    std::optional<Rect> clip;
    backend_->SetClip(std::nullopt);
    auto& verts = backend_->verts;
    for (Item& it : items) {
        // Taken per renderer from its depth, so all its vertices share one scale, whatever their
        // own z.
        const float ppu = cam.PixelsPerUnitAt(it.z - camPos.z);
        // Moves a point relative to the camera, undoes the camera's turn, then scales and flips y,
        // because screen y runs down. At 800x600 with 100 pixels per unit and an unturned camera
        // at the origin, (1, 2) lands on (500, 100).
        auto toScreen = [&](Vec2 w) {
            float dx = w.x - camPos.x, dy = w.y - camPos.y;
            float rx = cs * dx - sn * dy, ry = sn * dx + cs * dy;
            return SDL_FPoint{halfW + rx * ppu, halfH - ry * ppu};
        };
        std::optional<Rect> want = hooks_.clipOf ? hooks_.clipOf(*it.r) : std::nullopt;
        if (want) {
            SDL_FPoint a = toScreen({want->x, want->y + want->h}), b = toScreen({want->x + want->w, want->y});
            want = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        }
        // Setting a clip flushes the queue, so it is changed only when it differs; neighbours with
        // the same clip can share a batch.
        if (want != clip) {
            backend_->SetClip(want);
            clip = want;
        }
        list_.Clear();
        it.r->Draw(list_);
        for (const DrawList::Batch& batch : list_.batches()) {
            if (batch.verts.size() == 6) {
                SDL_Vertex q[6];
                for (int i = 0; i < 6; ++i) {
                    const DrawVertex& v = batch.verts[i];
                    q[i] = SDL_Vertex{toScreen(v.pos), ToSdl(v.color), SDL_FPoint{v.uv.x, v.uv.y}};
                }
                // This must come before the two shortcuts, since they upload the picture and read
                // its pixel size.
                if (batch.tex && batch.tex->scalable()) batch.tex->RasterizeFor(DrawnScale(*batch.tex, q, 6));
                if (backend_->TryCopy(batch.tex, q) || backend_->TryCachedQuad(batch.tex, q)) continue;
            }
            backend_->Begin(batch.tex);
            // Marks where this batch begins in the queue, so the stretch is measured on its own
            // triangles and not on those queued before.
            const std::size_t first = verts.size();
            for (const DrawVertex& v : batch.verts)
                verts.push_back(SDL_Vertex{toScreen(v.pos), ToSdl(v.color), SDL_FPoint{v.uv.x, v.uv.y}});
            // Texture coordinates are fractions of the picture, so vertices already queued for it draw
            // as well from a new, larger rasterisation.
            if (batch.tex && batch.tex->scalable())
                batch.tex->RasterizeFor(DrawnScale(*batch.tex, verts.data() + first, verts.size() - first));
        }
    }
    // The last batch is still queued at this point; nothing else in this method would draw it.
    backend_->Flush();
}

void RenderModule::AddScreenTriangles(const Texture* tex, const DrawVertex* v, int count,
                                      const std::optional<Rect>& clip) {
    if (!backend_ || count <= 0) return;
    // Positions are already screen pixels with y down, so no camera is involved. Setting the clip
    // flushes anything queued before, and the flush at the end keeps successive calls in order.
    backend_->SetClip(clip);
    backend_->Begin(tex);
    for (int i = 0; i < count; ++i)
        backend_->verts.push_back(SDL_Vertex{SDL_FPoint{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color),
                                             SDL_FPoint{v[i].uv.x, v[i].uv.y}});
    backend_->Flush();
    if (clip) backend_->SetClip(std::nullopt);
}

void RenderModule::OnAfterGUI() {
    if (!backend_) return;
    backend_->Flush();
    // Shots are read before presenting, because the back buffer's contents are undefined
    // afterwards.
    TakeShots();
    StartupTimes::Mark("first frame");
    SDL_RenderPresent(backend_->renderer);
    StartupTimes::FirstFrameShown();
}

void RenderModule::TakeShots() {
    const CommandLine& cl = Application::commandLine();
    if (cl.shots.empty() || Time::time() + 1e-6 < nextShot_) return;
    // The due time moves on by a fixed step and not from the present moment, so a late shot does
    // not shift the ones after it. An interval of zero or less counts as one second.
    nextShot_ += cl.shotEvery > 0 ? cl.shotEvery : 1.f;
    std::error_code ec;
    // An error here is not reported; if the folder is missing, SavePng warns when the write fails.
    std::filesystem::create_directories(cl.shots, ec);
    char name[32];
    std::snprintf(name, sizeof name, "shot-%04d.png", ++shotIndex_);
    SavePng(cl.shots / name);
}

std::shared_ptr<Texture> RenderModule::Capture() {
    if (!backend_) return nullptr;
    // Queued triangles are drawn first, or they would be missing from the picture.
    backend_->Flush();
    auto tex = std::make_shared<Texture>(width_, height_);
    if (SDL_RenderReadPixels(backend_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, tex->data(), width_ * 4) !=
        0) {
        Log::Warning(std::string("Could not read the frame: ") + SDL_GetError());
        return nullptr;
    }
    return tex;
}

bool RenderModule::SavePng(const std::filesystem::path& file) {
    auto tex = Capture();
    if (!tex) {
        Log::Warning("No frame to save as \"" + file.string() + "\" (nothing is drawn)");
        return false;
    }
    // The surface borrows the texture's pixels without copying them, so tex has to outlive it;
    // freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(tex->data(), tex->width(), tex->height(), 32,
                                                        tex->width() * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    if (!ok) Log::Warning("Could not write \"" + file.string() + "\": " + IMG_GetError());
    return ok;
}

}  // namespace engine
