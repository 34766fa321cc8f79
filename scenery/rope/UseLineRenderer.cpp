/*
 * Keeps a line's points on the positions of the rope's links and cuts the rope in two on request.
 * Begin, run by Start or by an earlier SplitAt, looks for the holder of broken links, collects the
 * children as links unless AddLink has supplied them, and prepares the line. Update then copies
 * link positions into it. SplitAt reparents links, rebuilds the list from the remaining children
 * and gives the new part its own component.
 */
#include "scenery/rope/UseLineRenderer.hpp"

#include "engine/Physics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Vec3;

bool UseLineRenderer::brokenChainsHolderCreated = false;

namespace {
// The holder made under the flag, so a new scene (where it is gone) makes its own again.
engine::Ref<GameObject>& FlaggedHolder() {
    static engine::Ref<GameObject> holder;
    return holder;
}

// Scales a copy because the material is held by shared pointer: changing it in place would
// restretch other ropes using it. Null gives a scaled default material.
std::shared_ptr<engine::Material> CopyWithTiling(const std::shared_ptr<engine::Material>& m, float factor) {
    auto copy = std::make_shared<engine::Material>(m ? *m : engine::Material{});
    copy->mainTextureScale.x *= factor;
    return copy;
}
}  // namespace

std::vector<GameObject*> UseLineRenderer::links() const {
    std::vector<GameObject*> out;
    for (auto& r : Links)
        if (r) out.push_back(r.get());
    return out;
}

void UseLineRenderer::RefillLinksFromChildren() {
    Links.clear();
    for (engine::Transform* c : transform().children())
        Links.emplace_back(&c->gameObject());
    HasLinks = true;
}

engine::LineRenderer& UseLineRenderer::FindOrAddLine() {
    if (!Line) {
        Line = GetComponent<engine::LineRenderer>();
        if (!Line) {
            auto& l = gameObject().AddComponent<engine::LineRenderer>();
            l.material = ropeMaterial;
            Line = &l;
        }
    }
    return *Line;
}

void UseLineRenderer::Start() {
    if (!IsStarted) Begin();
}

void UseLineRenderer::Begin() {
    // The static flag outlives a scene. An empty reference shows the holder is gone, so the flag
    // is dropped and the search runs again.
    if (brokenChainsHolderCreated && !FlaggedHolder()) brokenChainsHolderCreated = false;
    if (!brokenChainsHolderCreated) {
        BrokenHolder = GameObject::Find("Broken Chains Holder");
        if (!BrokenHolder) {
            BrokenHolder = &GameObject::Create("Broken Chains Holder", &gameObject().scene());
            FlaggedHolder() = BrokenHolder;
            brokenChainsHolderCreated = true;
        }
    }
    if (!HasLinks) RefillLinksFromChildren();
    if (!Links.empty() && !GetComponent<engine::LineRenderer>()) {
        auto& l = gameObject().AddComponent<engine::LineRenderer>();
        l.material = ropeMaterial;
        l.positions.assign(Links.size(), Vec3{});
        Line = &l;
    } else {
        Line = GetComponent<engine::LineRenderer>();
    }
    if (Line) {
        if (width <= 0 && !Links.empty() && Links.front()) {
            auto* sr = Links.front()->GetComponent<engine::SpriteRenderer>();
            if (sr && sr->sprite()) width = sr->sprite()->localBounds().w;
        }
        Line->startWidth = Line->endWidth = width;
    }
    LinkCountAtSplit = static_cast<float>(Links.size());
    IsStarted = true;
}

void UseLineRenderer::AddLink(engine::Transform& link) {
    // Keeps a later Begin from replacing the added links with the children.
    HasLinks = true;
    engine::LineRenderer& l = FindOrAddLine();
    Links.emplace_back(&link.gameObject());
    l.positions.resize(Links.size());
    l.positions.back() = link.position();
    LinkCountAtSplit = static_cast<float>(Links.size());
}

void UseLineRenderer::Update() {
    if (transform().childCount() == 0) {
        engine::Destroy(gameObject());
        return;
    }
    if (!Line) return;
    std::size_t k = 0;
    for (auto& r : Links)
        if (GameObject* g = r.get(); g && k < Line->positions.size())
            Line->positions[k++] = g->transform().position();
}

void UseLineRenderer::SplitAt(const std::string& linkName, bool newMatPerChunk) {
    if (!IsStarted) Begin();
    if (Links.empty()) return;
    GameObject& part = GameObject::Create("new part", &gameObject().scene());
    const std::size_t count = Links.size();
    bool from = false;
    for (std::size_t k = 0; k < count; ++k) {
        GameObject* link = Links[k].get();
        if (!link) continue;
        if (!from && link->name() == linkName) from = true;
        if (!from) continue;
        auto* joint = link->GetComponent<HingeJoint2D>();
        // A link stays on a rope if its joint is enabled and attached, or if it has no joint but
        // is first or last in the list. Other links count as broken.
        const bool end = k == 0 || k + 1 == count;
        if ((joint && joint->enabled() && joint->connectedBody) || (!joint && end)) {
            link->transform().SetParent(&part.transform());
        } else {
            link->transform().SetParent(BrokenHolder ? &BrokenHolder->transform() : nullptr);
            if (auto* c = link->GetComponent<engine::Collider2D>()) c->SetTrigger(true);
        }
    }
    RefillLinksFromChildren();
    // These points are all zero until the direct Update call below moves them onto the links.
    if (Line) Line->positions.assign(Links.size(), Vec3{});
    Update();

    auto& other = part.AddComponent<UseLineRenderer>();
    if (!newMatPerChunk) {
        other.ropeMaterial = ropeMaterial;
        return;
    }
    // L counts the links before the split, R those kept here, and the 1 is the broken link. With L
    // = 10 and R = 6 the new part gets 3/10 of the tiling and this one 6/10. The new part's copy
    // must come first, as ropeMaterial is replaced below.
    const float L = LinkCountAtSplit, R = static_cast<float>(Links.size());
    other.ropeMaterial = CopyWithTiling(ropeMaterial, L > 0 ? (L - R - 1) / L : 0);
    other.width = width;
    if (R > 0) {
        ropeMaterial = CopyWithTiling(ropeMaterial, R / L);
        if (Line) Line->material = ropeMaterial;
    }
    // The next split scales the already scaled material, so it has to count from R.
    LinkCountAtSplit = R;
}
