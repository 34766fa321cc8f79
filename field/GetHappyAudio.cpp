/*
 * Plays the sound "heheng_2" each time the hook is called.
 */
#include "field/GetHappyAudio.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"

void GetHappyAudio::GetHappyaudio() {
    App::Audio()->Play("heheng_2", false, 1, 1);
}
