/*
 * Shows the banner and trophy at once and leaves the delayed badge and its chimes to a routine.
 */
#include "field/LidiVictory.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/anim/Animator.hpp"

namespace {
void Show(engine::Ref<engine::Animator>& a) {
    if (!a) return;
    a->gameObject().SetActive(true);
    a->SetEnabled(true);
}
}  // namespace

void LidiVictory::Awake() {
    AddHook("ShowVictory", [this] { ShowVictory(); });
}

void LidiVictory::Start() {
    if (showOnStart) ShowVictory();
}

void LidiVictory::ShowVictory() {
    Show(BackLight);
    Show(Lidi);
    StartRoutine("Badge", Badge());
}

engine::Routine LidiVictory::Badge() {
    co_await engine::Seconds{timer};
    Show(TuBiao);
    for (int i = 0; i < 3; ++i) {
        // No wait before the first chime: with timer 2.6 they sound at about 2.6, 3.0 and 3.4 s.
        if (i) co_await engine::Seconds{0.4f};
        App::Audio()->PlayOneShot("coin_magic", 1, 1);
    }
}
