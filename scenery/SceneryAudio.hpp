#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace scenery {

// Plays a clip once on a new child "Audio:<clip>" of `parent`, removed after the clip's length
// (at once when the clip is missing, which MgrAudio reports). Volume 0..1.
void PlayChildSound(engine::GameObject& parent, const std::string& clip, float volume);

}  // namespace scenery
