/*
 * Schedules the whole logo sequence up front as delayed calls measured from Start, ending in the
 * load of the title scene. A tap on the logo requests the same scene without delay, but only once
 * a scheduled step has cleared IgnoreClick.
 */
#include "screens/LogoControl.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "app/MgrTool.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"

void LogoControl::At(float seconds, std::function<void()> step) {
    App::Tool()->DelayCall(seconds, std::move(step), false);
}

void LogoControl::Start() {
    auto play = [](const char* clip) { return [clip] { App::Audio()->Play(clip, false, 1, 1); }; };
    const float d = During;
    App::Audio()->Play("bramwick_idea", false, 1, 1);
    At(0.7f, play("bramwick_aha"));
    At(1.1f, play("bramwick_water"));
    At(1.6f, play("bramwick_new_brand"));
    At(2.9f, play("bramwick_end"));
    // With During = 1 the slide runs from 3.1 to 4.1, the old logo appears at 4.2 and the title
    // load is requested at 7.3.
    At(3.1f, [logo = NewLogo, d] {
        if (logo) engine::TweenPosition::Begin(*logo, d, {0, -8.9f, 0});
    });
    At(d + 3.2f, [logo = OldLogo] {
        if (logo) logo->SetActive(true);
        App::Audio()->Play("cakecome", false, 1, 1);
    });
    // This time does not depend on During, so a long slide can be skipped midway.
    At(3.5f, [self = engine::Ref<LogoControl>(this)] {
        if (self) self->IgnoreClick = false;
    });
    At(d + 3.9f, play("magic_grown"));
    At(d + 4.6f, play("human_whoosh_1"));
    At(d + 6.3f, [] {
        App::Audio()->Play("human_whoosh_2", false, 1, 1);
        App::Level()->LoadLevel("title", 2, LoadMode::StreamFadeAsync);
    });
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject&) {
        OnLogoClick();
    });
}

void LogoControl::OnLogoClick() {
    if (IgnoreClick) return;
    // Set again at once so that a second tap requests no second load.
    IgnoreClick = true;
    App::Level()->LoadLevel("title", 0, LoadMode::StreamFadeAsync);
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetEnabled(false);
}
