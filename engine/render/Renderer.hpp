#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Texture;

// One vertex of a draw: world position, texture coordinate (0..1, v down) and colour.
struct DrawVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

// What a renderer hands to the drawing pass for one frame: triangles in world space, each batch with
// one texture (null: plain white). The backend sorts renderers, not triangles.
class DrawList {
public:
    void AddTriangles(const Texture* tex, const DrawVertex* verts, int count);  // count: multiple of 3
    // A quad from four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uvs[4], Color color);

    struct Batch {
        const Texture* tex;
        std::vector<DrawVertex> verts;
    };
    std::span<const Batch> batches() const { return {batches_.data(), used_}; }
    // Empties the list but keeps its storage, so a steady scene allocates nothing per frame.
    void Clear() {
        for (std::size_t i = 0; i < used_; ++i)
            batches_[i].verts.clear();
        used_ = 0;
    }

private:
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
};

// Base of everything drawn in the world (sprites, meshes, lines, trails, particles, labels).
// Sorted by sorting layer, then order, then depth (larger z is farther and drawn first).
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Adds this frame's triangles. Called once per camera that can see the renderer.
    virtual void Draw(DrawList& out) = 0;
    // World-space bounds (for culling and visibility callbacks).
    virtual Rect Bounds() const = 0;

    // True while some camera saw the renderer in the last drawn frame.
    bool isVisible() const { return visible_; }

protected:
    Renderer() : Component(DrawnKind{}) {}
    // A visible renderer that is disabled, deactivated or destroyed tells its object it is no longer
    // seen. Subclasses that override this call Renderer::OnDisable().
    void OnDisable() override;

private:
    friend class RenderAccess;
    friend class RenderModule;
    bool visible_ = false;
    unsigned seenMark_ = 0;  // number of the last frame a camera saw it in
    // What the UI said about this renderer in the frame numbered uiMark_ (see RenderModule::UiMarks).
    unsigned uiMark_ = 0;
    bool uiClipped_ = false;
    const void* uiRoot_ = nullptr;
};

// Sorting layers in drawing order; unknown names sort with "Default".
int SortingLayerIndex(const std::string& name);
void SetSortingLayers(std::vector<std::string> namesInOrder);

}  // namespace engine
