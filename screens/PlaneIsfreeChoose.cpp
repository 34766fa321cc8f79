/*
 * Plays one music track when the screen's controller starts.
 */
#include "screens/PlaneIsfreeChoose.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"

void PlaneIsfreeChoose::Start() {
    App::Audio()->Play("loop11_8bit-pogo", true, 1, 1);
}
