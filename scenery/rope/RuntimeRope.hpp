#pragma once
#include <memory>
#include <vector>

#include "engine/Core.hpp"
#include "engine/render/Material.hpp"
#include "scenery/rope/ChainRopeBuilder.hpp"

// Makes ropes at run time: key C lays a rope between pointA and pointB (or between each pair of the
// points under pointsHolder, and from the last back to the first with connectEndPoints); key R takes
// the rope made last down again.
class RuntimeRope : public engine::Component {
public:
    engine::Ref<engine::GameObject> chainObject;   // link template object (with a hinge joint)
    engine::Ref<engine::GameObject> pointsHolder;  // optional: its children are the points
    bool connectEndPoints = true;
    engine::Ref<engine::GameObject> pointA, pointB;
    bool lockFirstChain = false, lockLastChain = false;
    bool connectToA = true, connectToB = true;
    bool hideEndChains = true;
    bool useLineRenderer = false;
    std::shared_ptr<engine::Material> ropeMat;
    float delay = 0.01f;
    float ropeWidth = 0;

    // Lays the ropes as key C does (with its checks); false when a check stopped it.
    bool MakeRopes();
    ChainRopeBuilder& builder() { return Builder; }
    engine::GameObject* currentHolder() const { return CurrentHolder.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void MakeRope();

    engine::Ref<engine::GameObject> CurrentHolder;
    std::vector<engine::Ref<engine::GameObject>> Points;
    ChainRopeBuilder Builder;
};
