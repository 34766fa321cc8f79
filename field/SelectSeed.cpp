/*
 * Carries a seed choice from the tap to the sowing. OnClick saves the seed for its field and
 * starts SelectRoutine, which plays the tweens, waits, frees the car, and then calls StartSowing
 * and TintSeedTextures. The saved name has to be in SceneData before the tinting, because the
 * colour is looked up through it. A shared flag holds off further taps until the wait is over.
 */
#include "field/SelectSeed.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/anim/TweenScale.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "field/CarController.hpp"
#include "field/CarGrowSeed.hpp"
#include "field/SceneData.hpp"
#include "field/Seed.hpp"

namespace {

SceneData* CameraData() {
    auto* cam = engine::Camera::main();
    return cam ? cam->GetComponent<SceneData>() : nullptr;
}

}  // namespace

void SelectSeed::Awake() {
    shadeObject = engine::GameObject::Find("SpriteShade");
    ownTs = GetComponent<engine::TweenScale>();
    ownTp = GetComponent<engine::TweenPosition>();
    // The flag is static and outlives a scene, so it is cleared here in case a choice was cut
    // short.
    Selected = false;
    AddHook("OnClick", [this] { OnClick(); });
}

void SelectSeed::OnClick() {
    if (Selected) return;
    App::Audio()->Play("select-button", false, 1, 1);
    SaveSeedName();
    StartRoutine("SelectRoutine", SelectRoutine());
}

void SelectSeed::SaveSeedName() {
    auto* data = CameraData();
    if (!data) return;
    // The object's name is what gets stored, so renaming a button changes the crop that later
    // lookups search for.
    const std::string& seed = gameObject().name();
    if (SceneID == "1") data->SetScene1SeedName(seed);
    if (SceneID == "2") data->SetScene2SeedName(seed);
    if (SceneID == "3") data->SetScene3SeedName(seed);
    if (SceneID == "4") data->SetScene4SeedName(seed);
}

engine::Routine SelectSeed::SelectRoutine() {
    Selected = true;
    engine::Ref<engine::TweenAlpha> fade;
    if (shadeObject) {
        auto& added = shadeObject->AddComponent<engine::TweenAlpha>();
        added.from = 0.4f;
        added.to = 0;
        added.PlayForward();
        added.duration = 0.5f;
        fade = &added;
    } else {
        engine::Log::Warning("Seed choice: the scene has no \"SpriteShade\"");
    }
    for (engine::UITweener* t :
         {static_cast<engine::UITweener*>(ownTp.get()), static_cast<engine::UITweener*>(tp.get())})
        if (t) {
            t->SetEnabled(false);
            t->ResetToBeginning();
        }
    if (ts) ts->PlayReverse();
    if (ownTs) ownTs->PlayReverse();
    // The seed is kept here as well as in SceneData.
    App::Data()->SeedName = gameObject().name();
    // Without a shade there is no tween to time the wait, so the same half second is used and the
    // choice still goes through.
    co_await engine::Seconds{fade ? fade->duration : 0.5f};
    Selected = false;
    if (auto* car = CarController::_instance.get()) car->carstate = CarState::Normal;
    if (fade) engine::Destroy(*fade);
    if (shadeObject)
        if (auto* first = shadeObject->GetComponent<engine::TweenAlpha>()) first->ResetToBeginning();
    StartSowing();
    TintSeedTextures();
}

// Picks the seeder component by a word in the name of the object tagged "Grow". Each failure logs
// a warning and returns, and the caller still tints the textures afterwards.
void SelectSeed::StartSowing() {
    auto* grow = engine::GameObject::FindWithTag("Grow");
    if (!grow) {
        engine::Log::Warning("Seed choice: no seeder tagged \"Grow\"; nothing is sown");
        return;
    }
    seederName = grow->name();
    auto has = [&](const char* word) { return seederName.find(word) != std::string::npos; };
    CarGrowSeed* seeder = nullptr;
    if (has("Yellow")) {
        seeder = grow->GetComponent<YellowGrowSeedCar>();
    } else if (has("Green")) {
        seeder = grow->GetComponent<GreenCarGrowSeed>();
    } else if (has("Light")) {
        // "Light" has to be tested before "Blue": a name such as "LightBlueCar" contains both
        // words and would otherwise be taken for the blue seeder.
        seeder = grow->GetComponent<LightBlueCarGrowSeed>();
    } else if (has("Blue")) {
        auto* blue = grow->GetComponent<BlueCarGrowSeed>();
        // The blue seeder alone gets this extra call, and it comes before its sowing starts.
        if (blue) blue->ColorAndDropSeeds();
        seeder = blue;
    } else if (has("Purple")) {
        seeder = grow->GetComponent<PurpleCarGrowSeed>();
    } else {
        engine::Log::Warning("Seed choice: the seeder \"" + seederName + "\" is none of the five");
        return;
    }
    if (!seeder) {
        engine::Log::Warning("Seed choice: \"" + seederName + "\" carries no matching seeder");
        return;
    }
    seeder->StartSowing();
}

void SelectSeed::TintSeedTextures() {
    seedTextures.clear();
    for (auto* g : engine::GameObject::FindGameObjectsWithTag("SeedTexture"))
        seedTextures.push_back(g);
    for (auto& obj : seedTextures) {
        if (!obj) continue;
        auto* data = CameraData();
        // GetGrowSeed goes by the camera's currentLine, while the seed was saved under SceneID, so
        // the colour matches the choice only when both mean the same field. With no data or no
        // matching template the name is empty and the colour is white.
        const engine::Color colour = TemplateSpriteColour(data ? data->GetGrowSeed() : "");
        if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) sr->SetColor(colour);
        if (auto* ps = obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
            ps->startColor = colour;
            ps->Play();
        }
    }
}

std::string SelectSeed::LoadSeedTemplate(const std::string& name) {
    return CarGrowSeed::LoadSeedTemplate(name);
}
