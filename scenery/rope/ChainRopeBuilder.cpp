/*
 * Lays a chain of hinged links from point A to point B, one per delay or all in a single call;
 * both ways drive the same Laying::Step until it returns false. Step takes a link from the pool or
 * copies the template, places it, hinges the previous link to it and counts how many more fit
 * before B; when none does, Finish closes the rope. InitLinkPool must run first if links are to be
 * pooled. RopeHolder remembers the latest holder for DestroyRope, which releases links from the
 * middle and destroys the rest with the holder.
 */
#include "scenery/rope/ChainRopeBuilder.hpp"

#include <cmath>

#include "engine/Physics.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenery/rope/RopeControl.hpp"
#include "scenery/rope/UseLineRenderer.hpp"

using engine::DistanceJoint2D;
using engine::GameObject;
using engine::HingeJoint2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

const char* const kPoolHolderName = "Available Chains Holder";
const char* const kShortRope = "Distance from pointA to pointB is very small, increase distance";

// The pool holder last found or made; it goes with its scene.
Ref<GameObject>& CachedPoolHolder() {
    static Ref<GameObject> holder;
    return holder;
}

// Links are spaced at least 1.9 half widths apart, so neighbours may overlap slightly. With a half
// width of 0.5 and a distance of 10, 10 / 0.95 gives 10 steps. A width of 0 gives 0, which makes
// Step stop after the first link.
int LinksFor(float distance, float halfWidth) {
    if (halfWidth <= 0) return 0;
    return static_cast<int>(std::floor(distance / (halfWidth * 1.9f)));
}

Vec2 Local(const GameObject& obj, Vec2 world) {
    return obj.transform().InverseTransformPoint(Vec3(world)).xy();
}

void HideRenderer(GameObject& link) {
    if (auto* r = link.GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void MakeTrigger(GameObject& link) {
    if (auto* c = link.GetComponent<engine::Collider2D>()) c->SetTrigger(true);
}

// Ties a link to a point's distance joint 0.01 apart and holds the point still.
void TieToPoint(DistanceJoint2D& joint, GameObject& point, GameObject& link) {
    joint.autoConfigureDistance = false;
    joint.distance = 0.01f;
    joint.autoConfigureConnectedAnchor = false;
    joint.connectedAnchor = {0, 0};
    joint.connectedBody = link.GetComponent<Rigidbody2D>();
    if (auto* rb = point.GetComponent<Rigidbody2D>()) rb->SetKinematic(true);
}

void SetKinematic(GameObject& link, bool on) {
    if (auto* rb = link.GetComponent<Rigidbody2D>()) rb->SetKinematic(on);
}

}  // namespace

// The state of one rope being laid, advanced one link per Step.
struct ChainRopeBuilder::Laying {
    // The routine holds this reference across its waits, so the builder must outlive the laying.
    ChainRopeBuilder& builder;
    Ref<GameObject> holder, chainTemplate, pointA, pointB;
    RopeOptions opt;
    bool atOnce = false;  // BuildRope: the line comes after the last link, B keeps its own joints only
    float halfWidth = 0;
    // n is how many steps still fit between the newest link and B; i is the number of links laid
    // so far.
    int n = 0, i = 0;
    Ref<GameObject> previous;
    bool finished = false;

    // Lays the next link; false when the routine ends.
    bool Step() {
        // Time passes between steps in the routine, so the holder and both points may have gone
        // since the last link.
        if (finished || !holder || !pointA || !pointB) return false;
        GameObject* link = builder.LinkPool ? builder.LinkPool->Get() : CopyOf(*chainTemplate);
        if (!link) return false;
        if (auto* sr = link->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(!opt.useLineRenderer);
        const Vec2 a = pointA->transform().position().xy(), b = pointB->transform().position().xy();
        const float z = pointA->transform().position().z;
        GameObject* prev = previous.get();
        if (prev) {
            const Vec2 p = prev->transform().position().xy();
            // Covers an equal share of what is left, and n is at least 1 here because a smaller
            // value ended the previous step. Over a distance of 2 with half width 0.5, n is 2 and
            // the link moves 1; then n is 1 and the next link lands exactly on B. B is read anew
            // each step, so a moving B is followed.
            link->transform().SetPosition(Vec3(p + (b - p) / static_cast<float>(n), z));
            link->SetName("chain " + std::to_string(i + 1));
        } else {
            link->transform().SetPosition(Vec3(a, z));
            link->SetName("chain 1");
            MakeTrigger(*link);
            if (opt.hideEndChains) HideRenderer(*link);
            if (opt.connectToA) {
                if (DistanceJoint2D* j = FreeDistanceJoint(*pointA)) TieToPoint(*j, *pointA, *link);
            } else {
                SetKinematic(*link, opt.lockFirstChain);
            }
        }
        // The link lies along the rope: its right direction points from A towards B.
        const Vec2 along = b - a;
        link->transform().SetRotation(std::atan2(along.y, along.x) * engine::kRad2Deg);

        if (opt.useLineRenderer && !atOnce) {
            auto* line = holder->GetComponent<UseLineRenderer>();
            if (!line) return false;
            line->AddLink(link->transform());
        }
        if (prev) Hinge(*prev, *link);

        n = LinksFor(Vec2::Distance(link->transform().position().xy(), b), halfWidth);
        if (n < 1) {
            // A two-link rope gets here without a joint as well, because Hinge has just removed
            // the first link's.
            HingeJoint2D* prevJoint = prev ? prev->GetComponent<HingeJoint2D>() : nullptr;
            if (!prevJoint) {
                // Only one or two links fit: the rope stays as it is and B is not tied.
                engine::Log::Warning(kShortRope);
                // Parented even on this early exit, so that DestroyRope still finds the link under
                // the holder.
                link->transform().SetParent(&holder->transform());
                return false;
            }
            Finish(*prev, *prevJoint, *link);
        }
        if (!holder) return false;
        link->transform().SetParent(&holder->transform());
        previous = link;
        ++i;
        // Also true for the last link; the next call sees finished and ends the loop.
        return true;
    }

    void Hinge(GameObject& prev, GameObject& link) {
        const Vec2 p = prev.transform().position().xy(), l = link.transform().position().xy();
        Vec2 dir = l - p;
        const float len = dir.Length();
        if (len > 0) dir = dir / len;
        // One world point, half a width from the previous link's centre, is written into both
        // links' local space, so the hinge starts without pulling. If the links coincide, dir
        // stays zero and the point is that centre.
        const Vec2 jointPoint = p + dir * halfWidth;
        if (auto* pj = prev.GetComponent<HingeJoint2D>()) {
            pj->autoConfigureConnectedAnchor = false;
            pj->anchor = Local(prev, jointPoint);
            pj->connectedAnchor = Local(link, jointPoint);
            pj->connectedBody = link.GetComponent<Rigidbody2D>();
            pj->SetEnabled(true);
            if (i == 1) {
                // The second link hangs on the first by a joint of its own; the first keeps none.
                auto& back = link.AddComponent<HingeJoint2D>();
                back.connectedBody = prev.GetComponent<Rigidbody2D>();
                if (opt.connectToA) {
                    back.anchor = Local(link, p);
                } else {
                    back.autoConfigureConnectedAnchor = false;
                    // Mirroring works because both links lie along the same line. Unscaled, with
                    // half width 0.5 and spacing 1.2, the anchors 0.5 and -0.7 become -0.5 on this
                    // link and 0.7 on the first, which is the same point, 0.7 from the first
                    // link's centre.
                    back.anchor = -pj->anchor;
                    back.connectedAnchor = -pj->connectedAnchor;
                }
                // Must be gone at once: Step looks for this joint again right after Hinge returns,
                // to tell a two-link rope from a longer one.
                engine::DestroyImmediate(*pj);
            }
        }
    }

    void Finish(GameObject& prev, HingeJoint2D& prevJoint, GameObject& last) {
        prevJoint.useLimits = false;
        if (opt.connectToB) {
            prevJoint.autoConfigureConnectedAnchor = false;
            prevJoint.connectedAnchor = {0, 0};
            // Moves the hinge from between the two links to the last link's centre.
            prevJoint.anchor = Local(prev, last.transform().position().xy());
        }
        MakeTrigger(last);
        if (opt.hideEndChains) HideRenderer(last);
        if (opt.connectToB) {
            DistanceJoint2D* j = FreeDistanceJoint(*pointB);
            if (!j && !atOnce) j = &pointB->AddComponent<DistanceJoint2D>();
            if (j) TieToPoint(*j, *pointB, last);
        } else if (opt.lockLastChain) {
            SetKinematic(last, true);
        }
        // The previous link's hinge already holds the last one, and nothing follows for its own
        // hinge to connect to.
        if (auto* own = last.GetComponent<HingeJoint2D>()) engine::DestroyImmediate(*own);
        finished = true;
    }
};

void ChainRopeBuilder::InitLinkPool(GameObject& chainTemplate, int count) {
    Ref<GameObject>& cached = CachedPoolHolder();
    if (!cached) cached = GameObject::Find(kPoolHolderName);
    if (!cached) cached = &GameObject::Create(kPoolHolderName, &chainTemplate.scene());
    PoolHolder = cached;
    LinkPool.emplace(chainTemplate, count, "availableChain", PoolHolder.get());
}

// Half the link's width in world units. The absolute value keeps a mirrored link's width positive:
// a sprite 1 wide at x scale -0.5 gives 0.25. Without a sprite the result is 0.
float ChainRopeBuilder::HalfWidthOf(const GameObject& link) {
    auto* sr = link.GetComponent<engine::SpriteRenderer>();
    if (!sr || !sr->sprite()) return 0;
    return sr->sprite()->localBounds().w * std::abs(link.transform().lossyScale().x) * 0.5f;
}

// Skips joints that already hold a body, so several ropes can share a point if it has a joint for
// each. If more than one is free, the last one found is used.
DistanceJoint2D* ChainRopeBuilder::FreeDistanceJoint(GameObject& point) {
    DistanceJoint2D* found = nullptr;
    for (DistanceJoint2D* j : point.GetComponentsInChildren<DistanceJoint2D>(true))
        if (!j->connectedBody) found = j;
    return found;
}

// The references and options are taken by value because the routine reads them after its waits,
// when the caller's own variables may no longer exist.
engine::Routine ChainRopeBuilder::BuildRopeRoutine(Ref<GameObject> holder, Ref<GameObject> chainTemplate,
                                                   Ref<GameObject> pointA, Ref<GameObject> pointB,
                                                   RopeOptions options, float delay) {
    if (!holder || !chainTemplate || !pointA || !pointB) co_return;
    RopeHolder = holder;
    Laying lay{*this, holder, chainTemplate, pointA, pointB, options, false, 0, 0, 0, {}, false};
    lay.halfWidth = HalfWidthOf(*chainTemplate);
    lay.n = LinksFor(Vec2::Distance(pointA->transform().position().xy(), pointB->transform().position().xy()),
                     lay.halfWidth);
    // Has to be added before the first Step, which looks the line up and ends the routine if there
    // is none.
    if (options.useLineRenderer) {
        auto& line = holder->AddComponent<UseLineRenderer>();
        line.ropeMaterial = options.ropeMaterial;
        line.width = options.ropeWidth;
    }
    while (lay.Step())
        co_await engine::Seconds{delay};
}

void ChainRopeBuilder::BuildRope(GameObject& holder, GameObject& chainTemplate, GameObject& pointA,
                                 GameObject& pointB, const RopeOptions& options) {
    RopeHolder = &holder;
    Laying lay{*this, &holder, &chainTemplate, &pointA, &pointB, options, true, 0, 0, 0, {}, false};
    lay.halfWidth = HalfWidthOf(chainTemplate);
    lay.n = LinksFor(Vec2::Distance(pointA.transform().position().xy(), pointB.transform().position().xy()),
                     lay.halfWidth);
    while (lay.Step()) {
    }
    if (options.useLineRenderer && lay.holder) {
        auto& line = holder.AddComponent<UseLineRenderer>();
        line.ropeMaterial = options.ropeMaterial;
        line.width = options.ropeWidth;
    }
}

void ChainRopeBuilder::DestroyRope() {
    GameObject* holder = RopeHolder.get();
    if (!holder) return;
    // A character hanging on this rope lets go before its links are taken away.
    RopeControl::LetGoOfRope(*holder);
    std::vector<HingeJoint2D*> joints = holder->GetComponentsInChildren<HingeJoint2D>(true);
    // Leaves out the first two and the last two joints: with ten joints, 2 to 7 are handled.
    // Adding to k rather than subtracting from the size keeps short lists from wrapping around
    // below zero.
    for (std::size_t k = 2; k + 2 < joints.size(); ++k) {
        joints[k]->SetEnabled(false);
        GameObject& link = joints[k]->gameObject();
        if (LinkPool && &link != holder)
            LinkPool->Release(link);
        else
            engine::Destroy(link);
    }
    // Lists the holder and everything still under it before the pool is touched, so the walk
    // doesn't depend on what Remove does.
    std::vector<GameObject*> rest;
    std::vector<engine::Transform*> stack{&holder->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        rest.push_back(&t->gameObject());
        for (engine::Transform* c : t->children())
            stack.push_back(c);
    }
    for (GameObject* g : rest) {
        // These objects are destroyed with the holder, so the pool must not keep them as links of
        // its own.
        if (LinkPool) LinkPool->Remove(*g);
    }
    engine::Destroy(*holder);
}
