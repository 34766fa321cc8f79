/*
 * Finds templates by path, in the resource folders or in an asset bundle, and turns them into
 * placed objects, bare assets or sprites. UseBundle makes the choice for both Place and
 * LoadObject: the resource side finishes inside the call, while the bundle side carries on in a
 * coroutine that takes over the callback. LoadSprite is built on LoadObject. The destroying
 * methods pair a destruction with a release of unused assets.
 */
#include "app/MgrPrefab.hpp"

#include "app/App.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrResource.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "screens/NumLockView.hpp"
#include "screens/QuitApp.hpp"

using engine::GameObject;
using engine::Ref;
using engine::TemplateAsset;
using engine::Vec3;

// Auto without an App counts as the resource folders. A value cast from outside the enum falls
// past the switch and sets known to false, so callers must look at known before using the result.
bool MgrPrefab::UseBundle(TemplateSource source, bool& known) {
    known = true;
    switch (source) {
        case TemplateSource::Auto: {
            App* app = App::Instance();
            return app && app->_AssetType == AssetType::Bundle;
        }
        case TemplateSource::Resources:
            return false;
        case TemplateSource::Bundle:
            return true;
    }
    known = false;
    return false;
}

void MgrPrefab::CreateFromTemplate(GameObject& parent, const std::string& path, ObjectCallback callback,
                                   TemplateSource source) {
    Place(&parent, true, path, {}, std::move(callback), source);
}

void MgrPrefab::CreateFromTemplate(GameObject& parent, const std::string& path, Vec3 localPosition,
                                   ObjectCallback callback, TemplateSource source) {
    Place(&parent, true, path, localPosition, std::move(callback), source);
}

void MgrPrefab::CreateFromTemplate(const std::string& path, Vec3 worldPosition, ObjectCallback callback,
                                   TemplateSource source) {
    Place(nullptr, false, path, worldPosition, std::move(callback), source);
}

GameObject* MgrPrefab::Instantiate(const TemplateAsset& tmpl, GameObject* parent, bool hasParent, Vec3 pos) {
    if (hasParent) return tmpl.Instantiate(parent->transform(), pos);
    return tmpl.Instantiate(pos);
}

// hasParent is kept apart from parent because an empty Ref alone could mean either that no parent
// was asked for or that it has been destroyed. Only the second is a failure.
void MgrPrefab::Place(Ref<GameObject> parent, bool hasParent, const std::string& path, Vec3 pos,
                      ObjectCallback callback, TemplateSource source) {
    bool known = true;
    const bool bundle = UseBundle(source, known);
    GameObject* made = nullptr;
    if (!known) {
        App::LogWarning("Unknown template source for \"" + path + "\"");
    } else if (bundle) {
        StartRoutine("CreateFromTemplate",
                     PlaceFromBundle(parent, hasParent, path, pos, std::move(callback)));
        // The callback has been moved into the coroutine, which will call it; going on to the call
        // below would use the moved-from one.
        return;
    } else if (auto tmpl = App::Resource()->Load<TemplateAsset>(path, ResourceFolder::PrefabRoot); !tmpl) {
        App::LogWarning("No template \"Prefabs/" + path + "\"");
    } else if (hasParent && !parent) {
        App::LogWarning("The parent of \"" + path + "\" is gone");
    } else {
        made = Instantiate(*tmpl, parent.get(), hasParent, pos);
    }
    if (callback) callback(made);
}

// path is taken by value, since the caller's string may be gone when the coroutine resumes. The
// parent is tested only after the wait, as it can be destroyed while the bundle loads.
engine::Routine MgrPrefab::PlaceFromBundle(Ref<GameObject> parent, bool hasParent, std::string path, Vec3 pos,
                                           ObjectCallback callback) {
    std::shared_ptr<TemplateAsset> tmpl;
    co_await App::Bundle()->LoadAsset<TemplateAsset>(
        MgrBundle::BundleNameFromPath(path), path, [&tmpl](std::shared_ptr<TemplateAsset> t) { tmpl = t; },
        true);
    GameObject* made = nullptr;
    if (!tmpl)
        App::LogWarning("No template \"" + path + "\" in its bundle");
    else if (hasParent && !parent)
        App::LogWarning("The parent of \"" + path + "\" is gone");
    else
        made = Instantiate(*tmpl, parent.get(), hasParent, pos);
    if (callback) callback(made);
}

// An unknown source leaves tmpl null and reaches the callback without a warning, unlike in Place.
void MgrPrefab::LoadObject(const std::string& path, AssetCallback callback, TemplateSource source) {
    bool known = true;
    const bool bundle = UseBundle(source, known);
    if (known && bundle) {
        StartRoutine("LoadObject", LoadObjectFromBundle(path, std::move(callback)));
        return;
    }
    std::shared_ptr<TemplateAsset> tmpl;
    if (known) tmpl = App::Resource()->Load<TemplateAsset>(path, ResourceFolder::PrefabRoot);
    if (callback) callback(tmpl);
}

engine::Routine MgrPrefab::LoadObjectFromBundle(std::string path, AssetCallback callback) {
    std::shared_ptr<TemplateAsset> tmpl;
    co_await App::Bundle()->LoadAsset<TemplateAsset>(
        MgrBundle::BundleNameFromPath(path), path, [&tmpl](std::shared_ptr<TemplateAsset> t) { tmpl = t; },
        true);
    if (callback) callback(tmpl);
}

// The sprite is read from a live copy, and its shared pointer keeps it after that copy is
// destroyed.
std::shared_ptr<engine::Sprite> MgrPrefab::SpriteOf(const TemplateAsset* tmpl) {
    if (!tmpl) return nullptr;
    GameObject* copy = tmpl->Instantiate();
    if (!copy) return nullptr;
    copy->SetActive(false);
    std::shared_ptr<engine::Sprite> sprite;
    if (auto* renderer = copy->GetComponent<engine::SpriteRenderer>()) sprite = renderer->sprite();
    engine::DestroyImmediate(*copy);
    return sprite;
}

void MgrPrefab::LoadSprite(const std::string& path, SpriteCallback callback, TemplateSource source) {
    LoadObject(
        path,
        [callback = std::move(callback)](std::shared_ptr<TemplateAsset> tmpl) {
            if (callback) callback(SpriteOf(tmpl.get()));
        },
        source);
}

void MgrPrefab::DestroyObject(GameObject& obj, float delay) {
    if (delay == 0) {
        engine::Destroy(obj);
        engine::Resources::UnloadUnusedAssets();
        return;
    }
    // The object may be destroyed during the delay, so a Ref is held instead of the reference:
    // with a delay of 2 s and an object gone after 1 s, the call at 2 s does nothing.
    Ref<GameObject> target(&obj);
    App::Tool()->DelayCall(delay, [target] {
        if (!target) return;
        engine::Destroy(*target);
        engine::Resources::UnloadUnusedAssets();
    });
}

void MgrPrefab::DestroyObjectImmediate(GameObject& obj) {
    engine::DestroyImmediate(obj);
    engine::Resources::UnloadUnusedAssets();
}

GameObject* MgrPrefab::ShowNumberLock(Action onPassed) {
    return ShowNumberLock(std::move(onPassed), nullptr);
}

GameObject* MgrPrefab::ShowNumberLock(Action onPassed, Action onClosed) {
    // Root adds no prefix, so this path is not below "Prefabs/" as the resource paths of
    // CreateFromTemplate are.
    auto tmpl = App::Resource()->Load<TemplateAsset>("Lock/NumLockView", ResourceFolder::Root);
    if (!tmpl) {
        App::LogWarning("No template \"Lock/NumLockView\"");
        return nullptr;
    }
    GameObject* gate = tmpl->Instantiate(engine::UIRoot::Get().transform(), {});
    if (!gate) return nullptr;
    if (auto* view = gate->GetComponent<NumLockView>())
        view->SetCallbacks(std::move(onPassed), std::move(onClosed));
    // MgrLevel::LoadLevel destroys the QuitApp, so a gate opened during a scene load may find none
    // and then stays unregistered.
    if (auto* quit = GameObject::FindObjectOfType<QuitApp>()) quit->RegisterView(*gate);
    return gate;
}
