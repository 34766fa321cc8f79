#include "screens/TitleSoilSpwan.hpp"

#include "engine/Physics.hpp"
#include "engine/Render.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "screens/TitleCar.hpp"

void TitleSoilSpwan::Start() {
    if (engine::GameObject* parent = engine::GameObject::Find("SoilParent")) SoilRoot = parent;
}

engine::GameObject* TitleSoilSpwan::PlaceSoil() {
    engine::GameObject* soil = engine::Templates::Instantiate(Soil2, transform().position(), 0);
    if (!soil) return nullptr;
    // Named like the template itself (its last path segment), not "(Clone)".
    soil->SetName(Soil2.substr(Soil2.rfind('/') + 1));
    if (SoilRoot) soil->transform().SetParent(&SoilRoot->transform(), true);
    return soil;
}

void TitleSoilSpwan::SetCarSpeed(float speed) {
    if (auto* car = transform().root().gameObject().GetComponent<TitleCar>()) car->MaxSpeed = speed;
}

void TitleSoilSpwan::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& entered = other.gameObject();
    if (entered.CompareTag("SpwanSoil")) {
        entered.SetActive(false);
        if (AnRender) AnRender->SetEnabled(true);
        if (LandPs) LandPs->Play();
        LastSoil = PlaceSoil();
        SetCarSpeed(4);
        StartRoutine("SpwanSoil", SpwanSoil());
    }
    if (entered.CompareTag("StopSpwanSoil")) {
        PlaceSoil();
        if (LandPs && LandPs->isPlaying()) LandPs->Stop();
        if (AnRender) AnRender->SetEnabled(false);
        SetCarSpeed(MaxSpeed);
        StopRoutine("SpwanSoil");
        entered.SetActive(false);
    }
}

engine::Routine TitleSoilSpwan::SpwanSoil() {
    while (true) {
        co_await engine::NextFixedStep{};
        // The old-soil trigger may have cleared the strip, last piece included: start it again here.
        if (!LastSoil) {
            LastSoil = PlaceSoil();
            continue;
        }
        if (transform().position().x - LastSoil->transform().position().x >= SoilSpace) {
            if (LandPs && !LandPs->isPlaying()) LandPs->Play();
            LastSoil = PlaceSoil();
        }
    }
}
