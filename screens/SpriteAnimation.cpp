#include "screens/SpriteAnimation.hpp"

#include <algorithm>

#include "engine/Render.hpp"
#include "engine/UI.hpp"

void SpriteAnimation::Awake() {
    AddHook("Reveal", [this] { Reveal(); });
}

engine::UISprite* SpriteAnimation::Sprite() {
    if (!m_Sprite) m_Sprite = GetComponent<engine::UISprite>();
    return m_Sprite.get();
}

void SpriteAnimation::SetPrefix(const std::string& prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildFrames();
}

void SpriteAnimation::RebuildFrames() {
    engine::UISprite* sprite = Sprite();
    m_FrameNames.clear();
    if (sprite && sprite->atlas) {
        for (const std::string& name : sprite->atlas->names())
            if (m_Prefix.empty() || name.starts_with(m_Prefix)) m_FrameNames.push_back(name);
        std::sort(m_FrameNames.begin(), m_FrameNames.end());
    }
    if (m_FixedDeltas.empty()) FillDefaultDeltas();
}

void SpriteAnimation::FillDefaultDeltas() {
    m_FixedDeltas.assign(m_FrameNames.size(), m_DefaultDelta);
}

void SpriteAnimation::SetAlpha(float a) {
    if (engine::UISprite* sprite = Sprite()) sprite->SetAlpha(a);
}

bool SpriteAnimation::IsHidden() const {
    const engine::UISprite* sprite = m_Sprite ? m_Sprite.get() : GetComponent<engine::UISprite>();
    return sprite && sprite->alpha() == 0.f;
}

void SpriteAnimation::Hide() {
    SetAlpha(0);
}

void SpriteAnimation::Reveal() {
    SetAlpha(1);
}

void SpriteAnimation::Start() {
    RebuildFrames();
    if (m_LastFrameType == LastFrameMode::Empty || m_LastFrameType == LastFrameMode::FirstFrame)
        m_Loop = false;
    if (m_StartHide) Hide();
    if (m_AutoPlay) Play(true);
}

void SpriteAnimation::Play(bool forward) {
    m_Forward = forward;
    RebuildFrames();
    // A new play replaces the reveal a previous play left pending.
    CancelInvoke("Reveal");
    Invoke("Reveal", m_Delay);
    m_IsPlaying = true;
    m_Timer = -m_Delay;
    if (forward)
        m_FrameIndex = m_StartFrame;
    else if (m_FrameIndex == 0)
        m_FrameIndex = static_cast<int>(m_FrameNames.size()) - 1;
    Show(m_FrameIndex, false);
}

void SpriteAnimation::ResetToFirstFrame() {
    m_IsPlaying = false;
    m_FrameIndex = 0;
    Show(0, false);
}

void SpriteAnimation::ShowFrame(int index) {
    m_IsPlaying = false;
    m_FrameIndex = index;
    Show(index, m_PixelPerfect);
    Reveal();
}

void SpriteAnimation::Show(int index, bool pixelPerfect) {
    engine::UISprite* sprite = Sprite();
    if (!sprite || index < 0 || index >= static_cast<int>(m_FrameNames.size())) return;
    sprite->spriteName = m_FrameNames[static_cast<std::size_t>(index)];
    if (pixelPerfect) sprite->MakePixelPerfect();
}

float SpriteAnimation::DeltaOf(int index) const {
    if (index >= 0 && index < static_cast<int>(m_FixedDeltas.size()))
        return m_FixedDeltas[static_cast<std::size_t>(index)];
    return m_DefaultDelta;
}

void SpriteAnimation::Update() {
    if (!m_IsPlaying || m_FrameNames.size() < 2) return;
    m_Timer += engine::Time::deltaTime();
    if (m_FixedDeltas.size() < 2 || !(m_Timer > DeltaOf(m_FrameIndex))) return;
    m_Timer = 0;
    m_FrameIndex += m_Forward ? 1 : -1;
    const int count = static_cast<int>(m_FrameNames.size());
    if (m_Forward ? m_FrameIndex < count : m_FrameIndex >= 0) {
        Show(m_FrameIndex, m_PixelPerfect);
        return;
    }
    if (m_LastFrameType == LastFrameMode::FirstFrame)
        ResetToFirstFrame();
    else if (m_LastFrameType == LastFrameMode::Empty)
        Hide();
    m_FrameIndex = m_StartFrame;
    m_IsPlaying = m_Loop;
    if (m_IsPlaying) Show(m_StartFrame, m_PixelPerfect);
}
