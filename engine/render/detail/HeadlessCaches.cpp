/*
 * Makes, finds and frees the cached surfaces. A cut-out takes one call, CutFor, which looks it up,
 * checks its version and makes it if needed. A quad takes two steps: SeeQuad says when to fill,
 * then the caller runs FillQuad and stores the result in the entry. SeeQuad compares against the
 * counter that NewFrame advances, so NewFrame must run once per frame before quads are looked up.
 * The maps own their surfaces, and code that erases an entry frees its surface first.
 */
#include "engine/render/detail/HeadlessCaches.hpp"

#include "engine/render/Texture.hpp"

namespace engine::detail {

std::size_t HeadlessCaches::CutKeyHash::operator()(const CutKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.uid);
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.edge ? 1 : 0})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

std::size_t HeadlessCaches::QuadKeyHash::operator()(const QuadKey& k) const {
    // Hashes the raw bits of the floats because QuadKey equality is a memcmp. Both then agree that
    // 0.0 and -0.0 are different keys.
    std::uint32_t bits[24];
    std::memcpy(bits, k.f, sizeof bits);
    std::size_t h = std::hash<std::uint64_t>()(k.uid) ^ k.version;
    for (std::uint32_t b : bits)
        h = h * 1000003u ^ b;
    return h;
}

HeadlessCaches::~HeadlessCaches() {
    Clear();
}

bool HeadlessCaches::Keyed(const Texture* t, const SDL_Rect& r) {
    // The rectangle must lie within the texture's pixels, as nothing is clamped here. In a 64
    // texel wide picture, x = 3 and y = 2 start at byte (2 * 64 + 3) * 4 = 524. The fourth byte of
    // each texel is its alpha.
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint8_t* row = t->data() + (static_cast<std::size_t>(y) * t->pixelWidth() + r.x) * 4;
        for (int x = 0; x < r.w; ++x)
            if (row[x * 4 + 3] != 0 && row[x * 4 + 3] != 255) return false;
    }
    return true;
}

void HeadlessCaches::ClearCuts() {
    for (auto& [key, cut] : cuts_)
        if (cut.surf) SDL_FreeSurface(cut.surf);
    cuts_.clear();
}

void HeadlessCaches::ClearQuads() {
    for (auto& [key, q] : quads_)
        if (q.surf) SDL_FreeSurface(q.surf);
    quads_.clear();
}

void HeadlessCaches::Clear() {
    ClearCuts();
    ClearQuads();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
}

SDL_Surface* HeadlessCaches::CutFor(const SDL_Surface* target, const Texture* t, const SDL_Rect& src, int dw,
                                    int dh, bool edge) {
    // The border only matters when scaling, so an unscaled drawing across it shares its entry with
    // one inside.
    CutKey key{t->uid(), src.x, src.y, src.w, src.h, dw, dh, edge && (dw != src.w || dh != src.h)};
    auto it = cuts_.find(key);
    if (it != cuts_.end()) {
        // A stored null is an answer too: a picture that is not keyed is not scanned again until
        // its version changes. The returned surface still belongs to the cache, so the caller must
        // not free it.
        if (it->second.version == t->version()) return it->second.surf;
        if (it->second.surf) SDL_FreeSurface(it->second.surf);
        cuts_.erase(it);
    }
    if (cuts_.size() >= kMaxCuts) ClearCuts();
    SDL_Surface* cut = nullptr;
    if (Keyed(t, src)) {
        // SDL wants a writable pointer, but the view is only a source for copies. It borrows the
        // texture's bytes, so it must be freed before they can change or move.
        auto* texels = const_cast<std::uint8_t*>(t->data()) +
                       (static_cast<std::size_t>(src.y) * t->pixelWidth() + src.x) * 4;
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(texels, src.w, src.h, 32, t->pixelWidth() * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (view) {
            // Without blending, the alpha bytes are copied as they are instead of being mixed into
            // the new surface.
            SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
            if (dw == src.w && dh == src.h) {
                cut = SDL_ConvertSurface(view, target->format, 0);
            } else if (key.edge) {
                SDL_Surface* stretched =
                    SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
                if (stretched && SDL_BlitScaled(view, nullptr, stretched, nullptr) == 0)
                    cut = SDL_ConvertSurface(stretched, target->format, 0);
                if (stretched) SDL_FreeSurface(stretched);
            } else {
                cut = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, target->format->format);
                if (cut && SDL_BlitScaled(view, nullptr, cut, nullptr) != 0) {
                    SDL_FreeSurface(cut);
                    cut = nullptr;
                }
            }
            SDL_FreeSurface(view);
        }
        if (cut) {
            SDL_SetSurfaceBlendMode(cut, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(cut, 1);
        }
    }
    cuts_[key] = {cut, t->version()};
    return cut;
}

HeadlessCaches::Quad* HeadlessCaches::SeeQuad(const QuadKey& key, bool& fillNow) {
    fillNow = false;
    auto it = quads_.find(key);
    if (it == quads_.end()) {
        // When the map is full a new quad is simply not remembered, and the caller gets the same
        // null as on a first sighting.
        if (quads_.size() < kMaxQuads) quads_.emplace(key, Quad{nullptr, frame_, false});
        return nullptr;
    }
    Quad& q = it->second;
    // A quad first seen in frame 7 is filled in frame 8, since 7 + 1 == 8. A second sighting
    // within frame 7 does not count.
    const bool again = q.lastFrame + 1 == frame_ || q.filled;
    q.lastFrame = frame_;
    if (!q.filled && again) {
        // Set before the caller has filled anything, so a fill that fails leaves a null surface
        // and is not tried again while the entry lives.
        q.filled = true;
        fillNow = true;
    }
    return &q;
}

SDL_Surface* HeadlessCaches::FillQuad(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Vertex* v, int w,
                                      int h) {
    // The scratch target is made on first use and shared by later fills, so w and h may be at most
    // kScratch.
    if (!scratch_) {
        scratch_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScratch,
                                     kScratch);
        if (!scratch_) return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(renderer, scratch_) == 0;
    if (ok) {
        // Clearing to transparent keeps old scratch contents out, and pixels the triangles miss
        // stay clear in the picture.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_Rect area{0, 0, w, h};
        ok = SDL_RenderGeometry(renderer, tex, v, 6, nullptr, 0) == 0 &&
             SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (!ok) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(out, 1);
    return out;
}

void HeadlessCaches::NewFrame() {
    ++frame_;
    std::erase_if(quads_, [&](auto& kv) {
        // A quad last seen in frame 7 survives the step to 8, because 7 + 1 >= 8, and is dropped
        // at the step to 9.
        if (kv.second.lastFrame + 1 >= frame_) return false;
        if (kv.second.surf) SDL_FreeSurface(kv.second.surf);
        return true;
    });
}

void HeadlessCaches::Forget(std::uint64_t uid) {
    std::erase_if(cuts_, [&](auto& kv) {
        if (kv.first.uid != uid) return false;
        if (kv.second.surf) SDL_FreeSurface(kv.second.surf);
        return true;
    });
    std::erase_if(quads_, [&](auto& kv) {
        if (kv.first.uid != uid) return false;
        if (kv.second.surf) SDL_FreeSurface(kv.second.surf);
        return true;
    });
}

}  // namespace engine::detail
