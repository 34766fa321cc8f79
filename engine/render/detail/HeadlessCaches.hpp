#pragma once
// The headless drawing caches. The software renderer is slow at two things the game does all the
// time: scaled copies of pictures and filled triangles. For pictures whose texels are all fully opaque
// or fully clear ("keyed" pictures) both can be replaced by a plain blit of a cached surface that holds
// exactly the pixels the renderer would have produced: a cut-out of the picture at its drawn size (in
// the target's own format, run-length encoded), and a turned quad filled once through the renderer
// into a scratch target. Cut-outs are known by texture, source rectangle, drawn size and whether the
// drawing crosses the target's border; they are made again when the texture's pixels change. Quads are
// known by texture, its version and their corners relative to their bounds; a quad is filled the second
// frame in a row it is seen and dropped after a frame unseen. A texture that goes away takes its entries
// with it (Forget). Cut-outs are kept up to kMaxCutBytes of pixels: past that the ones drawn longest ago
// go first, never one drawn in the current frame (a frame that needs more than the cap keeps them all
// until the next one); a scene change drops every cut-out not drawn in the latest frame
// (DropUndrawnCuts). The caches only hand out surfaces; when and where to blit them is the drawing
// pass's business.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::detail {

class HeadlessCaches {
public:
    static constexpr int kScratch = 256;  // largest quad side that is cached
    static constexpr std::size_t kMaxCuts = 4096;
    static constexpr std::size_t kMaxCutBytes = std::size_t{8} << 20;
    static constexpr std::size_t kMaxQuads = 8192;

    struct QuadKey {
        std::uint64_t uid;
        unsigned version;
        float f[24];  // six corners: x, y relative to the bounds' pixel, u, v
        bool operator==(const QuadKey& o) const {
            return uid == o.uid && version == o.version && std::memcmp(f, o.f, sizeof f) == 0;
        }
    };
    struct Quad {
        SDL_Surface* surf = nullptr;  // null until filled, or when the picture is not keyed
        std::uint64_t lastFrame = 0;
        bool filled = false;
    };

    HeadlessCaches() = default;
    HeadlessCaches(const HeadlessCaches&) = delete;
    HeadlessCaches& operator=(const HeadlessCaches&) = delete;
    ~HeadlessCaches();

    // True when every texel of `r` is fully opaque or fully clear.
    static bool Keyed(const Texture* t, const SDL_Rect& r);

    // The picture for drawing texels `src` of `t` into a dw x dh rectangle of `target`, or null when it
    // cannot stand in for the renderer's copy. Scaling follows the renderer: inside the target the
    // scaled copy samples like a format-converting blit, across the border it stretches in the
    // texture's own format first.
    SDL_Surface* CutFor(const SDL_Surface* target, const Texture* t, const SDL_Rect& src, int dw, int dh,
                        bool edge);

    // The entry of a quad seen in this frame, or null the first time it is seen (it is remembered).
    // `fillNow` is set when the caller should fill it now (FillQuad) and store the result in `surf`.
    Quad* SeeQuad(const QuadKey& key, bool& fillNow);
    // Fills six corners `v` (already moved to the scratch's origin) into a w x h picture through the
    // renderer itself, on a clear target, so the picture holds exactly the pixels the triangles set.
    SDL_Surface* FillQuad(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Vertex* v, int w, int h);

    // Starts a frame: quads not seen in the last frame are dropped.
    void NewFrame();
    // Drops every entry of a texture that is gone.
    void Forget(std::uint64_t uid);
    // Drops the cut-outs not drawn in the latest frame (at a scene change).
    void DropUndrawnCuts();
    // Pixel bytes held by the cut-outs (w x h x 4 each; an RLE-coded cut holds at most about that).
    std::size_t cutBytes() const { return cutBytes_; }
    std::size_t cutCount() const { return cuts_.size(); }
    // Drops everything, the scratch target included (before its renderer goes).
    void Clear();

private:
    struct CutKey {
        std::uint64_t uid;
        int x, y, w, h, dw, dh;
        bool edge;  // cut for a rectangle that crosses the target's border
        bool operator==(const CutKey&) const = default;
    };
    struct CutKeyHash {
        std::size_t operator()(const CutKey& k) const;
    };
    struct Cut {
        SDL_Surface* surf;  // null: the texels are not all opaque or clear
        unsigned version;
        std::uint64_t lastFrame;
    };
    struct QuadKeyHash {
        std::size_t operator()(const QuadKey& k) const;
    };
    void ClearCuts();
    void ClearQuads();
    void FreeCut(Cut& c);
    // Drops the cut-outs drawn longest ago, none drawn since frame `keepFrom`, until the bytes fit `cap`.
    void EvictCuts(std::size_t cap, std::uint64_t keepFrom);

    std::unordered_map<CutKey, Cut, CutKeyHash> cuts_;
    std::unordered_map<QuadKey, Quad, QuadKeyHash> quads_;
    std::size_t cutBytes_ = 0;
    std::uint64_t frame_ = 0;
    SDL_Texture* scratch_ = nullptr;
};

}  // namespace engine::detail
