#pragma once
#include <string>
#include <vector>

#include "engine/Core.hpp"

namespace engine {
class UISprite;
}

// What a SpriteAnimation does when its sequence runs off its end.
enum class LastFrameMode {
    Null = 0,        // nothing special
    Empty = 1,       // the sprite becomes fully transparent
    FirstFrame = 2,  // the animation stops showing frame 0
};

// A frame animator for a sprite widget: plays, in name order, the atlas sprites whose names start with
// m_Prefix, each frame for its own time, once or looping, forward or backward.
class SpriteAnimation : public engine::Component {
public:
    // Settings of the scene.
    float m_Delay = 0;  // seconds before the first frame change and before the sprite is revealed
    std::string m_Prefix;
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;
    bool m_PixelPerfect = false;
    LastFrameMode m_LastFrameType = LastFrameMode::Null;
    float m_DefaultDelta = 0.1f;  // seconds per frame when no per-frame times are given
    int m_StartFrame = 0;
    std::vector<float> m_FixedDeltas;  // seconds each frame is shown, by frame index

    // Run-time state.
    bool m_IsPlaying = false;
    int m_FrameIndex = 0;
    engine::Ref<engine::UISprite> m_Sprite;
    std::vector<std::string> m_FrameNames;  // sorted in plain byte order
    float m_Timer = 0;                      // seconds the current frame has been shown
    bool m_Forward = true;

    const std::string& Prefix() const { return m_Prefix; }
    void SetPrefix(const std::string& prefix);
    void RebuildFrames();

    bool IsPlaying() const { return m_IsPlaying; }
    bool IsHidden() const;
    void Hide();
    void Reveal();

    void Play(bool forward = true);
    void Pause() { m_IsPlaying = false; }
    void Resume() { m_IsPlaying = true; }
    void ResetToFirstFrame();
    void ShowFrame(int index);
    void FillDefaultDeltas();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::UISprite* Sprite();
    // Shows frame i when it is in the list; an index outside it shows nothing.
    void Show(int index, bool pixelPerfect);
    // Time frame i is shown: its own entry, or m_DefaultDelta when the list is shorter than the frames.
    float DeltaOf(int index) const;
    void SetAlpha(float a);
};
