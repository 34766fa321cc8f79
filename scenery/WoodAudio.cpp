/*
 * The first hit uses up the sound even when no audio manager exists.
 */
#include "scenery/WoodAudio.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"

void WoodAudio::OnCollisionEnter2D(engine::Collision2D&) {
    if (isPlayed_) return;
    isPlayed_ = true;
    if (auto* audio = App::Audio()) audio->Play("wood_crash", false, 1, 1.35f);
}
