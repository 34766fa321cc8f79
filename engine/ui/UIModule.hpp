#pragma once
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/InputReplay.hpp"

namespace engine {

class Camera;
class GameObject;

// The input and touch service: at the start of each frame it collects the window's events (quit,
// keys, mouse, fingers) and the replayed recording (--input FILE) into Input; after the per-frame
// callbacks it dispatches touches through the event cameras (see UICamera).
class UIModule : public Module {
public:
    UIModule();
    ~UIModule() override;
    static UIModule* Get();

    // Replays a recording from now on (replacing any other).
    void Play(InputReplay replay);

    void OnInput() override;
    void OnUpdate() override;
    void OnDraw() override;
    void OnAfterGUI() override;

    struct Press {
        Ref<GameObject> obj;
        Ref<Camera> camera;  // may be destroyed before the release
        Vec2 start;
        bool dragging = false;
    };

private:
    void PollWindow();
    void Dispatch(int finger, Vec2 pos, Vec2 delta, int phase);
    std::optional<InputReplay> replay_;
    double replayStart_ = 0;
    std::map<int, Press> presses_;
    std::map<long long, int> fingerIds_;
};

}  // namespace engine
