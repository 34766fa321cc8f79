/*
 * Lets the player drag a part onto the vehicle in the factory. A press raises it in the draw
 * order; while it is held, touching a "LinkSign" starts JoinRoutine, which tweens it into place
 * and ends in CompleteJoin, where the vehicle shows the tool and the part is switched off. A
 * release elsewhere, while dragging is allowed, sends it home through ReturnRoutine. _IsStay marks
 * a part as joining or joined and is cleared in ReturnRoutine, while IsPinjie admits one join at a
 * time.
 */
#include "field/ToolsDragAndPress.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/DragObject.hpp"
#include "field/ToolsShow.hpp"
#include "field/Transfer.hpp"

void ToolsDragAndPress::Awake() {
    AddHook("OnPress", [this](const engine::HookArg& a) { OnPress(a.i != 0); });
    AddHook("SetGravity", [this](const engine::HookArg& a) { SetGravity(a.i != 0); });
}

void ToolsDragAndPress::Start() {
    startPos_ = transform().localPosition();
    ToolsTs = GetComponent<engine::TweenScale>();
    posTween_ = GetComponent<engine::TweenPosition>();
    drag_ = GetComponent<DragObject>();
    controller_ = engine::GameObject::FindObjectOfType<Transfer>();
    if (controller_ && drag_) controller_->ToolDragList.push_back(drag_);
}

void ToolsDragAndPress::OnDisable() {
    // A part switched off while held is no longer held.
    pressed_ = false;
}

void ToolsDragAndPress::OnDestroy() {
    // Leaving the scene mid-join must not block joins in the next factory visit.
    if (joining_) IsPinjie = false;
}

// The child is drawn one above the part, so a held part at 102 and 103 covers a resting one at 100
// and 101.
void ToolsDragAndPress::SetOrder(int order) {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
    if (ChildRender) ChildRender->sortingOrder = order + 1;
}

void ToolsDragAndPress::OnPress(bool pressed) {
    const bool canDrag = controller_ && controller_->CanDrag;
    if (canDrag && drag_) drag_->_DragScale = {1, 1};
    pressed_ = pressed;
    // During a join the release is ignored, so no return routine competes with the join tweens.
    if (_IsStay) return;
    if (pressed) {
        App::Audio()->PlayOneShot("factory_press", 1, 1);
        SetOrder(102);
        if (ToolsTs) ToolsTs->PlayForward();
    } else if (canDrag) {
        StartReturn();
    } else {
        SetOrder(100);
        if (ToolsTs) ToolsTs->PlayReverse();
    }
}

void ToolsDragAndPress::OnTriggerStay2D(engine::Collider2D& other) {
    // pressed_ is required so that a released part sliding home across the sign does not join.
    if (!other.gameObject().CompareTag("LinkSign") || _IsStay || !pressed_ || IsPinjie) return;
    _IsStay = true;
    IsPinjie = true;
    joining_ = true;
    StartRoutine("JoinRoutine", JoinRoutine());
}

void ToolsDragAndPress::StartReturn() {
    StartRoutine("ReturnRoutine", ReturnRoutine());
}

engine::Routine ToolsDragAndPress::JoinRoutine() {
    auto& tr = transform();
    if (ToolsTs) {
        ToolsTs->duration = 2 * TsTime;
        ToolsTs->from = tr.localScale();
        ToolsTs->to = {1, 1, 1};
    }
    if (posTween_) {
        posTween_->duration = 2 * TsTime;
        posTween_->from = tr.localPosition();
        posTween_->to = LinkPos;
    }
    if (controller_) controller_->SetLinkSignsVisible(false);
    if (drag_) drag_->_DragScale = {0, 0};
    for (engine::UITweener* t :
         {static_cast<engine::UITweener*>(ToolsTs.get()), static_cast<engine::UITweener*>(posTween_.get())})
        if (t) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    show_ = engine::GameObject::FindObjectOfType<ToolsShow>();
    if (show_) show_->SetToolFloating(false);
    co_await engine::Seconds{2 * TsTime};
    CompleteJoin();
}

void ToolsDragAndPress::CompleteJoin() {
    App::Audio()->PlayOneShot("welding_short", 1, 1.5f);
    if (show_) {
        show_->ShowFire();
        show_->ShowTool(gameObject().name());
    }
    if (controller_) {
        controller_->ReturnJoinedParts();
        controller_->PlayGoButton(true);
    }
    SetOrder(RenderOrder);
    // Added only after ReturnJoinedParts has run, so that call does not meet this part in the
    // list.
    if (controller_) controller_->ToolDragAndPressList.push_back(this);
    // The join doubled the durations; ReturnRoutine waits TsTime, so they must be back at that
    // value for its wait to match the tweens.
    if (ToolsTs) ToolsTs->duration = TsTime;
    if (posTween_) posTween_->duration = TsTime;
    IsPinjie = false;
    joining_ = false;
    if (show_) show_->SetToolFloating(true);
    // The tool now shows on the vehicle instead.
    gameObject().SetActive(false);
}

engine::Routine ToolsDragAndPress::ReturnRoutine() {
    auto& tr = transform();
    if (ToolsTs) {
        // JoinRoutine overwrites both ends of the scale tween, so they are set again; played in
        // reverse, it runs from ToScal to fromScal.
        ToolsTs->from = fromScal;
        ToolsTs->to = ToScal;
        ToolsTs->PlayReverse();
    }
    if (posTween_) {
        posTween_->from = tr.localPosition();
        posTween_->to = startPos_;
        posTween_->ResetToBeginning();
        posTween_->PlayForward();
    }
    co_await engine::Seconds{TsTime};
    SetOrder(100);
    // From here on the part responds to presses and link signs again.
    _IsStay = false;
    if (drag_) drag_->_DragScale = {1, 1};
}

void ToolsDragAndPress::SetGravity(bool on) {
    for (auto* body : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true))
        body->SetGravityScale(on ? 1.f : 0.f);
}
