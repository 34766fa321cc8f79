/*
 * Gathers triangles into per-texture batches, passes visibility changes on to the components
 * beside a renderer, and ranks sorting layers by name. Disabling a renderer takes the same path as
 * losing sight of it, so callbacks run only when the flag really changes. The layer table is
 * shared by the whole process and replaced in one go, so an index taken earlier may no longer
 * match.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/detail/RenderAccess.hpp"

namespace engine {

void DrawList::AddTriangles(const Texture* tex, const DrawVertex* verts, int count) {
    if (count <= 0) return;
    if (used_ == 0 || batches_[used_ - 1].tex != tex) {
        // Slots beyond used_ keep their emptied vertex storage for reuse. Only neighbouring calls
        // merge, which preserves drawing order: textures A, A, B, A give three batches.
        if (used_ == batches_.size()) batches_.push_back(Batch{tex, {}});
        batches_[used_].tex = tex;
        ++used_;
    }
    auto& v = batches_[used_ - 1].verts;
    v.insert(v.end(), verts, verts + count);
}

void DrawList::AddQuad(const Texture* tex, const Vec2 c[4], const Vec2 uv[4], Color color) {
    DrawVertex v[6] = {{c[0], uv[0], color}, {c[1], uv[1], color}, {c[2], uv[2], color},
                       {c[0], uv[0], color}, {c[2], uv[2], color}, {c[3], uv[3], color}};
    AddTriangles(tex, v, 6);
}

void RenderAccess::SetVisible(Renderer& r, bool visible) {
    if (r.visible_ == visible) return;
    // Set before the callbacks run, so a nested call with the same state returns early.
    r.visible_ = visible;
    // Every component of the object hears it (scripts beside the renderer react to it).
    // Handles, not pointers: a callback may destroy its siblings (or the whole object) at once.
    std::vector<Ref<Component>> comps;
    for (auto& c : r.gameObject().components())
        comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

// Drops the flag without any callback; a later SetVisible(false) then does nothing.
void RenderAccess::ForgetVisible(Renderer& r) {
    r.visible_ = false;
}

void Renderer::OnDisable() {
    RenderAccess::SetVisible(*this, false);
}

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {"Background", "Default", "Foreground", "UI"};
    return layers;
}
}  // namespace

int SortingLayerIndex(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // With the initial list an unknown name gives 1; if "Default" is missing too, the result is
    // the list's size, after every known layer.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

void SetSortingLayers(std::vector<std::string> namesInOrder) {
    Layers() = std::move(namesInOrder);
}

}  // namespace engine
