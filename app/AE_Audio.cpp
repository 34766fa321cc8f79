/*
 * Binds named animation events to calls on the shared audio manager. Awake registers the hooks,
 * each handing the event's string to the method, and Start takes the renderer that the IfVisible
 * forms test before they play. Until Start has run, or when the object has no renderer, those
 * forms stay silent while the others still reach the manager.
 */
#include "app/AE_Audio.hpp"

#include <vector>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"

void AE_Audio::Awake() {
    AddHook("PlaySound", [this](const engine::HookArg& a) { PlaySound(a.s); });
    AddHook("PlayOneShotSound", [this](const engine::HookArg& a) { PlayOneShotSound(a.s); });
    AddHook("PlaySoundIfVisible", [this](const engine::HookArg& a) { PlaySoundIfVisible(a.s); });
    AddHook("PlayOneShotIfVisible", [this](const engine::HookArg& a) { PlayOneShotIfVisible(a.s); });
    AddHook("PlayLoopSound", [this](const engine::HookArg& a) { PlayLoopSound(a.s); });
    AddHook("StopSound", [this](const engine::HookArg& a) { StopSound(a.s); });
    AddHook("PlayRandomOneShotIfVisible",
            [this](const engine::HookArg& a) { PlayRandomOneShotIfVisible(a.s); });
}

void AE_Audio::Start() {
    spriteRenderer = GetComponent<engine::Renderer>();
}

bool AE_Audio::Visible() const {
    return spriteRenderer && spriteRenderer->isVisible();
}

void AE_Audio::PlaySound(const std::string& name) {
    App::Audio()->Play(name, false, 1.f, 1.f);
}

void AE_Audio::PlayOneShotSound(const std::string& name) {
    App::Audio()->PlayOneShot(name, 1, 1);
}

void AE_Audio::PlaySoundIfVisible(const std::string& name) {
    if (Visible()) PlaySound(name);
}

void AE_Audio::PlayOneShotIfVisible(const std::string& name) {
    if (Visible()) PlayOneShotSound(name);
}

// If the name is already tracked and live, the manager keeps that source with its earlier loop
// setting, so the true passed here counts only for a new source.
void AE_Audio::PlayLoopSound(const std::string& name) {
    App::Audio()->Play(name, true, 1.f, 1.f);
}

void AE_Audio::StopSound(const std::string& name) {
    App::Audio()->Stop(name);
}

void AE_Audio::PlayRandomOneShotIfVisible(const std::string& names) {
    if (!Visible()) return;
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    // Pushes a piece before testing for the end, so pieces has at least one entry and the draw
    // below a valid range: "a b" gives "a", then pos 2 gives "b".
    while (true) {
        const std::size_t space = names.find(' ', pos);
        pieces.push_back(names.substr(pos, space == std::string::npos ? std::string::npos : space - pos));
        if (space == std::string::npos) break;
        pos = space + 1;
    }
    const std::string& piece = pieces[engine::Random::RangeExclusive(0, static_cast<int>(pieces.size()))];
    App::Audio()->PlayOneShot(piece, 1, 1);
}
