/*
 * Switches the vehicle's tool objects and spark effects on and off. ShowTool picks one object by
 * name and keeps it in shown_; the floating and visibility calls act on that object and do nothing
 * until a name has matched.
 */
#include "field/ToolsShow.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

void ToolsShow::Awake() {
    // Scene bindings and animation events reach these by name.
    AddHook("HideFire", [this] { HideFire(); });
    AddHook("SetToolVisible", [this](const engine::HookArg& a) { SetToolVisible(a.i != 0); });
}

void ToolsShow::ShowFire() {
    for (auto& f : FireShows)
        if (f) f->SetActive(true);
}

void ToolsShow::HideFire() {
    for (auto& f : FireShows)
        if (f) f->SetActive(false);
}

// A name that matches no tool hides them all but leaves shown_ and ToolName as they were.
void ToolsShow::ShowTool(const std::string& name) {
    for (auto& t : Tools) {
        if (!t) continue;
        if (t->name() == name) {
            t->SetActive(true);
            shown_ = t;
            App::Data()->ToolName = name;
        } else {
            t->SetActive(false);
        }
    }
}

void ToolsShow::SetToolFloating(bool floating) {
    // The first two calls (the first join) leave gravity alone.
    if (++calls_ < 3 || !shown_) return;
    for (auto* body : shown_->GetComponentsInChildren<engine::Rigidbody2D>(true))
        body->SetGravityScale(floating ? 0.f : 1.f);
}

void ToolsShow::SetToolVisible(bool visible) {
    if (!shown_) return;
    for (auto* sr : shown_->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->SetColor({1, 1, 1, visible ? 1.f : 0.f});
}

void ToolsShow::ResetColours(engine::GameObject& obj) {
    for (auto* sr : obj.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->SetColor({1, 1, 1, 1});
}

engine::Routine ToolsShow::FadeOutRoutine(engine::Ref<engine::GameObject> obj) {
    for (;;) {
        if (!obj) co_return;
        auto sprites = obj->GetComponentsInChildren<engine::SpriteRenderer>(true);
        if (sprites.empty()) co_return;
        // From full alpha the passes give 0.75, 0.5, 0.25 and 0, so the fourth one switches the
        // object off. The first sprite decides for all of them.
        for (auto* sr : sprites)
            sr->SetAlpha(sr->alpha() - 0.25f);
        if (sprites.front()->alpha() <= 0.01f) {
            obj->SetActive(false);
            co_return;
        }
        co_await engine::NextFixedStep{};
    }
}
