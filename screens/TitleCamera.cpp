#include "screens/TitleCamera.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLanguage.hpp"
#include "engine/Physics.hpp"
#include "field/Collider2DEvent.hpp"

void TitleCamera::Start() {
    App::Audio()->Play("loop_1_2_8bitpogo", true, 1, 1);
    const bool chinese = App::Language()->GetLanguage() == LanguageType::Chinese;
    if (Chinese) Chinese->SetActive(chinese);
    if (English) English->SetActive(!chinese);
    if (_oneTrigger)
        Collider2DEvent::Get(*_oneTrigger)
            .Event_TriggerEnter2D.Add(
                *this, [this](engine::GameObject& g, engine::Collider2D& c) { OnOneTriggerEnter(g, c); });
    if (_twoTrigger)
        Collider2DEvent::Get(*_twoTrigger)
            .Event_TriggerEnter2D.Add(
                *this, [this](engine::GameObject& g, engine::Collider2D& c) { OnTwoTriggerEnter(g, c); });
    if (!Targets) return;
    engine::Vec3 p = transform().position();
    p.x = Targets->transform().position().x + 2.8f;
    transform().SetPosition(p);
    Offset = p - Targets->transform().position();
}

void TitleCamera::LateUpdate() {
    if (Targets) transform().SetPosition(Targets->transform().position() + Offset);
}

void TitleCamera::OnOneTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Car") && _one && _two)
        _two->transform().SetLocalPosition({_one->transform().localPosition().x + 100, 0, 0});
}

void TitleCamera::OnTwoTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Car") && _one && _two)
        _one->transform().SetLocalPosition({_two->transform().localPosition().x + 100, 0, 0});
}
