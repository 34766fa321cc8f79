/*
 * Turns key presses into ropes and leaves the laying and taking down to Builder. Awake stocks the
 * link pool, MakeRopes checks the settings and picks the pairs of points, and MakeRope prepares
 * one pair and starts Builder's routine for it. With a points holder, pointA and pointB serve as
 * working fields that each pair overwrites.
 */
#include "scenery/rope/RuntimeRope.hpp"

#include "engine/Physics.hpp"
#include "engine/ui/Input.hpp"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;

void RuntimeRope::Awake() {
    if (!chainObject) return;
    if (auto* joint = chainObject->GetComponent<engine::HingeJoint2D>()) {
        joint->SetEnabled(false);
    } else {
        // There is no editor to pause here: the error is all the notice there is.
        engine::Log::Error("The chain object \"" + chainObject->name() + "\" has no HingeJoint2D attached");
    }
    Builder.InitLinkPool(*chainObject, 50);
}

void RuntimeRope::Update() {
    if (Input::GetKeyDown(KeyCode::C)) MakeRopes();
    if (Input::GetKeyDown(KeyCode::R)) Builder.DestroyRope();
}

bool RuntimeRope::MakeRopes() {
    if (!pointA && !pointsHolder) {
        engine::Log::Warning("PointA Isn't Assigned");
        return false;
    }
    if (!pointB && !pointsHolder) {
        engine::Log::Warning("PointB Isn't Assigned");
        return false;
    }
    if (!chainObject) {
        engine::Log::Warning("Chain Object Isn't Assigned");
        return false;
    }
    if (pointA && pointA == pointB) {
        engine::Log::Warning("Same Object Is Assigned For Both PointA and PointB");
        return false;
    }
    if (pointsHolder) {
        Points.clear();
        for (engine::Transform* t : pointsHolder->transform().children())
            Points.emplace_back(&t->gameObject());
        // Writing i + 1 < size keeps an empty list from wrapping around. Four points give the
        // ropes 0-1, 1-2 and 2-3, and connectEndPoints adds 3-0.
        for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
            pointA = Points[i];
            pointB = Points[i + 1];
            MakeRope();
        }
        if (connectEndPoints && Points.size() > 1) {
            pointA = Points.back();
            pointB = Points.front();
            MakeRope();
        }
    } else {
        MakeRope();
    }
    return true;
}

void RuntimeRope::MakeRope() {
    // The measured width is stored in the field, so later ropes reuse it even if chainObject
    // changes.
    if (ropeWidth <= 0) ropeWidth = ChainRopeBuilder::HalfWidthOf(*chainObject) * 2;
    auto tie = [](GameObject& point) {
        auto joints = point.GetComponents<engine::DistanceJoint2D>();
        // Only the first joint is looked at. If it is taken, the point gets another one for this
        // rope; if it is free, the point and its body type stay as they are.
        if (joints.empty() || joints.front()->connectedBody) {
            point.AddComponent<engine::DistanceJoint2D>();
            if (auto* rb = point.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
        }
    };
    if (connectToA) tie(*pointA);
    if (connectToB) tie(*pointB);
    CurrentHolder = &GameObject::Create("Chains Holder", &gameObject().scene());
    RopeOptions o;
    o.lockFirstChain = lockFirstChain;
    o.lockLastChain = lockLastChain;
    o.connectToA = connectToA;
    o.connectToB = connectToB;
    o.hideEndChains = hideEndChains;
    o.useLineRenderer = useLineRenderer;
    o.ropeMaterial = ropeMat;
    o.ropeWidth = ropeWidth;
    // The routine takes its references and options by value, so MakeRopes can move on to the next
    // pair while this rope is still being laid.
    StartRoutine(Builder.BuildRopeRoutine(CurrentHolder, chainObject, pointA, pointB, o, delay));
}
