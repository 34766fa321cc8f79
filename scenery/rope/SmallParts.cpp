/*
 * Holds three independent scene behaviours: one keeps an object at a fixed offset from its parent,
 * one draws buttons that load scenes, and one reloads the active scene on a click or a touch with
 * three or more fingers.
 */
#include "scenery/rope/SmallParts.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/GUI.hpp"
#include "engine/ui/Input.hpp"

void FollowParent::Awake() {
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Warning("Object " + gameObject().name() +
                             " has attached 'FollowParent' script, but it hasn't parent");
        return;
    }
    ParentTransform = &parent->gameObject();
    // Parent minus object, hence the subtraction in Update: parent at x 5 and object at 3 give 2,
    // and a parent moved to 10 puts the object at 8.
    Offset = parent->position() - transform().position();
}

void FollowParent::Update() {
    if (ParentTransform) transform().SetPosition(ParentTransform->transform().position() - Offset);
}

void Menu::OnGUI() {
    const float x = static_cast<float>(engine::Screen::width()) - 100;
    const char* labels[] = {"Scene 1", "Scene 2", "Scene 3"};
    for (int i = 0; i < 3; ++i)
        if (engine::GUI::Button({x, 10.f + 40.f * static_cast<float>(i), 70, 30}, labels[i]))
            engine::SceneManager::LoadScene(i);
}

// Static so that it outlives the reload; a new instance would otherwise take fingers still held
// down for a new landing.
bool Restart::ManyFingers = false;

void Restart::Awake() {
    AddHook("OnClick", [this] { Reload(); });
}

void Restart::Update() {
    // Once per landing of the fingers: holding three down reloads one time, not every frame.
    const bool many = engine::Input::touchCount() > 2;
    if (many && !ManyFingers) Reload();
    ManyFingers = many;
}

void Restart::Reload() {
    engine::SceneManager::LoadScene(std::string_view(engine::SceneManager::activeSceneName()));
}
