#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class TweenPosition;
class TweenScale;
}  // namespace engine
class DragObject;
class ToolsDragAndPress;

// The factory scene's controller: a vehicle slides in on the conveyor, the panel of tool parts that fits
// the field's land state is shown, and once a part has been joined the go button pops up.
class Transfer : public engine::Component {
public:
    // The go button (with a position tween and a scale tween).
    engine::Ref<engine::GameObject> Go;
    // Every object tagged "LinkSign" (collected when the vehicle has been spawned).
    std::vector<engine::Ref<engine::GameObject>> linkPoints;
    std::vector<engine::Ref<DragObject>> ToolDragList;
    // Parts joined earlier, waiting to be sent back.
    std::vector<engine::Ref<ToolsDragAndPress>> ToolDragAndPressList;
    bool CanDrag = false;
    // Part panels for waste land, sown land and harvest land.
    engine::Ref<engine::GameObject> RedCarTool, YellowCarTool, BlueTool;
    engine::Ref<engine::GameObject> _ExitButton;
    bool firstShow = true;

    void ShowCarToolPanel();
    void SpawnCar();
    void SetupCar();
    void OnCarSpawned(engine::GameObject* car);
    void ShiftExitButton();
    void UseDrag();
    void SetLinkSignsVisible(bool on);
    void ReturnJoinedParts();
    engine::Routine GoButtonRoutine(bool show);
    void PlayGoButton(bool show);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Ref<engine::TweenPosition> conveyor_;
    engine::Ref<engine::TweenPosition> goPos_;
    engine::Ref<engine::TweenScale> goScale_;
    std::array<const char*, 3> appearSounds_{"item_appear_1", "item_appear_2", "item_appear_3"};
};
