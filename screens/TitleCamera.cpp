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
    if (engine::GameObject* soil = engine::GameObject::Find("SoilParent"); soil && _two)
        clearingOffset_ = soil->transform().position().x - _two->transform().position().x;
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
        MoveTile(*_two, _one->transform().localPosition().x + 100);
}

void TitleCamera::OnTwoTriggerEnter(engine::GameObject&, engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Car") && _one && _two)
        MoveTile(*_one, _two->transform().localPosition().x + 100);
}

namespace {
void ArmPloughTriggers(engine::Transform& t) {
    for (engine::Transform* child : t.children()) {
        engine::GameObject& obj = child->gameObject();
        if (obj.CompareTag("SpwanSoil") || obj.CompareTag("StopSpwanSoil")) obj.SetActive(true);
        ArmPloughTriggers(*child);
    }
}
}  // namespace

void TitleCamera::MoveTile(engine::GameObject& tile, float localX) {
    tile.transform().SetLocalPosition({localX, 0, 0});
    // The stretches the plough spent on this tile are fresh ground again, ahead of the tractor.
    ArmPloughTriggers(tile.transform());
    // The old-soil clearing moves on to the tile now in front, where it stood on the first one; the
    // pieces already laid stay where they lie.
    engine::GameObject* soil = engine::GameObject::Find("SoilParent");
    if (!soil) return;
    engine::Transform& parent = soil->transform();
    std::vector<std::pair<engine::Transform*, engine::Vec3>> laid;
    for (engine::Transform* piece : parent.children())
        laid.emplace_back(piece, piece->position());
    engine::Vec3 at = parent.position();
    at.x = tile.transform().position().x + clearingOffset_;
    parent.SetPosition(at);
    for (auto& [piece, pos] : laid)
        piece->SetPosition(pos);
}
