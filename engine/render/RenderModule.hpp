#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Camera;
class Texture;

// The drawing service. Each frame (OnDraw) it walks the enabled cameras in depth order, culls the
// renderers each camera can see (layer in its culling mask, bounds in its view), sorts them by sorting
// layer, order and depth (farther first), and draws their triangles batched by texture. It keeps the
// visibility flags and callbacks of renderers up to date on every backend, None included. The
// immediate-mode pass is drawn on top (OnAfterGUI), then the frame is presented and, when the command
// line asks for it (--shots DIR --shot-every S), a PNG is written every S seconds of game time.
class RenderModule : public Module {
public:
    RenderModule(RendererKind kind, int width, int height);
    ~RenderModule() override;

    // The module of the running engine, or null.
    static RenderModule* Get();

    RendererKind kind() const { return kind_; }
    // Switches the backend (e.g. a test asks for the headless surface); textures are uploaded anew.
    void Reset(RendererKind kind, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);

    // Pixels of the last drawn frame (top-left origin); null with the None backend.
    std::shared_ptr<Texture> Capture();
    bool SavePng(const std::filesystem::path& file);

    // Screen-space triangles for this frame's top pass: positions in pixels from the top-left,
    // optional clip rectangle (pixels, top-left origin). Ignored by the None backend.
    void AddScreenTriangles(const Texture* tex, const DrawVertex* verts, int count,
                            const std::optional<Rect>& clip = std::nullopt);
    bool drawing() const;

    // How screen-space (UI) renderers are told apart from world ones. `rootOf` names the UI root a
    // renderer or camera belongs to (null: the world); a camera draws only renderers of its own root.
    // `uiOrder` sorts a root's renderers (smaller first); `clipOf` gives an optional world-space clip.
    // `mark`, when set, runs once a frame before anything is drawn and names every renderer under a UI
    // root (with that root) and every renderer a clipping panel may cut; `rootOf` and `clipOf` are then
    // asked about those alone, and every other renderer is a world one, drawn uncut.
    class UiMarks {
    public:
        void Root(Renderer& r, const void* root) { Take(r).uiRoot_ = root; }
        void MayClip(Renderer& r) { Take(r).uiClipped_ = true; }

    private:
        friend class RenderModule;
        explicit UiMarks(unsigned frame) : frame_(frame) {}
        Renderer& Take(Renderer& r) {
            if (r.uiMark_ != frame_) {
                r.uiMark_ = frame_;
                r.uiClipped_ = false;
                r.uiRoot_ = nullptr;
            }
            return r;
        }
        unsigned frame_;
    };
    struct UiHooks {
        std::function<const void*(const Component&)> rootOf;
        std::function<std::pair<int, int>(const Renderer&)> uiOrder;
        std::function<std::optional<Rect>(const Renderer&)> clipOf;
        std::function<void(UiMarks&)> mark;
    };
    void SetUiHooks(UiHooks hooks) { hooks_ = std::move(hooks); }

    // Renderers seen by any camera in the last frame, in drawing order of the last camera that drew them.
    std::size_t visibleCount() const { return visible_.size(); }
    // Draw calls issued in the last frame (batches sent to the backend).
    int drawCalls() const { return drawCalls_; }

    void OnDraw() override;
    void OnAfterGUI() override;
    void OnSceneUnloading(Scene& s) override;

    struct Backend;

private:
    void DrawCamera(Camera& cam, std::vector<Renderer*>& all, std::vector<Renderer*>& seen);
    const void* RootOf(const Renderer& r) const;
    std::optional<Rect> ClipOf(const Renderer& r) const;
    void TakeShots();

    RendererKind kind_;
    int width_, height_;
    std::unique_ptr<Backend> backend_;
    UiHooks hooks_;
    std::vector<Ref<Renderer>> visible_;
    DrawList list_;
    int drawCalls_ = 0;
    unsigned uiFrame_ = 0;  // number of the frame the UI marks were last taken in (0: none)
    int shotIndex_ = 0;
    double nextShot_ = 0;
};

}  // namespace engine
