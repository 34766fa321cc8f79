/*
 * Finds the topmost object under a screen point, and reports the current touch from one record
 * shared by all cameras. RaycastHit asks the active cameras in turn, UI ones first, turns the
 * point into a world position for each, and ranks the objects there by a sort key. The first
 * camera with a hit ends the search, so UI covers the world.
 */
#include "engine/ui/UICamera.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.hpp"
#include "engine/core/PointQuery.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UIPanel.hpp"
#include "engine/ui/UIRoot.hpp"
#include "engine/ui/UIWidget.hpp"
#include "engine/ui/detail/TouchState.hpp"

namespace engine {

namespace detail {
// Function-local, so it is built on first use whatever the order of static initialisation.
TouchState& CurrentTouch() {
    static TouchState s;
    return s;
}
}  // namespace detail

Vec2 UICamera::currentTouchPosition() {
    return detail::CurrentTouch().position;
}
Camera* UICamera::currentCamera() {
    return detail::CurrentTouch().camera.get();
}
Vec3 UICamera::lastWorldPosition() {
    return detail::CurrentTouch().world;
}
Vec2 UICamera::currentDelta() {
    return detail::CurrentTouch().delta;
}

Camera* UICamera::camera() const {
    return GetComponent<Camera>();
}

bool UICamera::isUI() const {
    return UIRoot::Of(gameObject()) != nullptr;
}

namespace {
// Larger sorts on top.
using UiKey = std::tuple<int, int>;
using WorldKey = std::tuple<int, int, float>;

// Panel depth outranks widget depth: (2, 0) lies above (1, 50). With no widget on the object, its
// children or its parents, it sorts lowest within its panel depth.
UiKey UiKeyOf(const GameObject& g) {
    const UIWidget* w = g.GetComponent<UIWidget>();
    if (!w) w = g.GetComponentInChildren<UIWidget>();
    if (!w) w = g.GetComponentInParent<UIWidget>();
    return {UIPanel::DepthOf(g), w ? w->depth : std::numeric_limits<int>::min()};
}

// Compares layer, then order, then z, negated so that the smaller z wins. An object with no
// renderer gets the lowest possible layer value.
WorldKey WorldKeyOf(const GameObject& g) {
    const Renderer* r = g.GetComponent<Renderer>();
    if (!r) r = g.GetComponentInChildren<Renderer>();
    if (!r) r = g.GetComponentInParent<Renderer>();
    float z = g.transform().position().z;
    if (!r) return {std::numeric_limits<int>::min(), 0, -z};
    return {SortingLayerIndex(r->sortingLayerName), r->sortingOrder, -r->transform().position().z};
}

std::vector<UICamera*> EventCameras() {
    std::vector<UICamera*> cams;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        for (UICamera* c : s.FindObjectsOfType<UICamera>())
            if (c->isActiveAndEnabled() && c->camera() && c->camera()->isActiveAndEnabled())
                cams.push_back(c);
    });
    // UI cameras come first, then greater depth; ties keep the order in which they were found.
    std::stable_sort(cams.begin(), cams.end(), [](UICamera* a, UICamera* b) {
        if (a->isUI() != b->isUI()) return a->isUI();
        return a->camera()->depth > b->camera()->depth;
    });
    return cams;
}
}  // namespace

Vec3 UICamera::TouchPointOn(const Camera& cam, Vec2 screen) {
    const UIRoot* root = UIRoot::Of(cam.gameObject());
    float planeZ = root ? root->transform().position().z : 0.f;
    if (cam.orthographic)
        return cam.ScreenToWorldPoint({screen.x, screen.y, planeZ - cam.transform().position().z});
    Ray ray = cam.ScreenPointToRay(screen);
    if (std::abs(ray.direction.z) < 1e-6f) return ray.origin;
    // With the origin at z -10, a direction z of 0.5 and the plane at 0, t is 20. A plane behind
    // the camera gives a negative t, clamped so the point stays at the ray's origin.
    float t = (planeZ - ray.origin.z) / ray.direction.z;
    return ray.GetPoint(std::max(t, 0.f));
}

UICamera::Hit UICamera::RaycastHit(Vec2 screen) {
    for (UICamera* ec : EventCameras()) {
        Camera& cam = *ec->camera();
        const UIRoot* root = UIRoot::Of(ec->gameObject());
        Vec3 world = TouchPointOn(cam, screen);
        GameObject* best = nullptr;
        UiKey bestUi{};
        WorldKey bestWorld{};
        for (GameObject* g : QueryPoint(world.xy(), cam.cullingMask)) {
            if (!g || !g->activeInHierarchy() || g->destroyPending()) continue;
            // A UI camera sees only objects under its own root, a world camera only those under no
            // root.
            if (UIRoot::Of(*g) != root) continue;
            if (root) {
                auto clip = UIPanel::ClipOf(*g);
                if (clip && !clip->Contains(world.xy())) continue;  // masked out by a panel
                UiKey k = UiKeyOf(*g);
                // `!best` admits the first candidate whatever its key, since the zeroed start
                // value could beat a negative one. Equal keys keep the earlier object.
                if (!best || k > bestUi) {
                    best = g;
                    bestUi = k;
                }
            } else {
                WorldKey k = WorldKeyOf(*g);
                if (!best || k > bestWorld) {
                    best = g;
                    bestWorld = k;
                }
            }
        }
        if (best) return {best, &cam, world};
    }
    return {};
}

GameObject* UICamera::Raycast(Vec2 screenPoint) {
    return RaycastHit(screenPoint).obj;
}

}  // namespace engine
