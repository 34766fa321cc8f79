/*
 * Starts the selection screen's music when the scene starts.
 */
#include "screens/MgSelect.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"

void MgSelect::Start() {
    App::Audio()->Play("loop_3_4_8bitpogo", true, 0.75f, 1);
}
