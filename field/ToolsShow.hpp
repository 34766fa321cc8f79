#pragma once
#include <vector>

#include "engine/core/Component.hpp"

// The tool display on the factory vehicle: shows the tool of the joined part and the welding sparks.
class ToolsShow : public engine::Component {
public:
    // One tool object per part, named as the part.
    std::vector<engine::Ref<engine::GameObject>> Tools;
    // Spark effects, each with a FirePs.
    std::vector<engine::Ref<engine::GameObject>> FireShows;

    void ShowFire();
    void HideFire();
    void ShowTool(const std::string& name);
    void SetToolFloating(bool floating);
    void SetToolVisible(bool visible);
    static void ResetColours(engine::GameObject& obj);
    engine::Routine FadeOutRoutine(engine::Ref<engine::GameObject> obj);

    engine::GameObject* shownTool() const { return shown_.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> shown_;
    int calls_ = 0;
};
