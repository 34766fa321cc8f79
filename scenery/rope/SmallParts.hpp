#pragma once
#include "engine/Core.hpp"

// Keeps its place beside its parent as the parent moves, without turning with it.
class FollowParent : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> ParentTransform;
    engine::Vec3 Offset;
};

// Three buttons in the top-right corner that load the scenes of build index 0, 1 and 2.
class Menu : public engine::Component {
protected:
    void OnGUI() override;
};

// Reloads the scene on a click on its collider or when more than two fingers come down at once.
class Restart : public engine::Component {
public:
    void Reload();

protected:
    void Awake() override;
    void Update() override;

private:
    // More than two fingers were down last frame; kept across the reload so the same fingers
    // still held in the new scene do not reload it again.
    static bool ManyFingers;
};
