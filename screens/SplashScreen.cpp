#include "screens/SplashScreen.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "engine/Anim.hpp"

void SplashScreen::Start() {
    StartRoutine("SplashRoutine", SplashRoutine());
}

engine::Routine SplashScreen::SplashRoutine() {
    co_await engine::Seconds(0.5f);
    if (_Bram) _Bram->SetActive(true);
    App::Audio()->Play("bramwick_idea", false, 1, 1);
    co_await engine::Seconds(0.7f);
    App::Audio()->Play("bramwick_aha", false, 1, 1);
    co_await engine::Seconds(0.6f);
    App::Audio()->Play("bramwick_water", false, 1, 1);
    co_await engine::Seconds(0.5f);
    App::Audio()->Play("bramwick_new_brand", false, 1, 1);
    co_await engine::Seconds(1.5f);
    App::Audio()->Play("bramwick_end", false, 1, 1);
    co_await engine::Seconds(0.3f);
    if (_Bram) {
        engine::Vec3 p = _Bram->transform().localPosition();
        engine::TweenPosition::Begin(*_Bram, 0.5f, {p.x, p.y - 15, p.z});
    }
    co_await engine::Seconds(0.5f);
    App::Level()->LoadLevel("logo", 0.1f, LoadMode::StreamAsync);
}
