#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Core.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/Sprite.hpp"

// Where MgrPrefab takes a template from. Auto follows App._AssetType.
enum class TemplateSource { Auto = 0, Resources = 1, Bundle = 2 };

// Instantiates and places template objects ("Prefabs/" + path, or the asset bundle named after the
// path), and destroys objects while freeing what they held.
//
// The callback of a placement is called exactly once: with the new object, or with null (and a
// warning logged) when the template cannot be found, the source value is unknown or the parent is
// gone meanwhile, so that a caller which fades its scene in from the callback never stays white. From
// the resource folders it is called inside the call; from a bundle on a later frame.
class MgrPrefab : public engine::Component {
public:
    using ObjectCallback = std::function<void(engine::GameObject*)>;
    using AssetCallback = std::function<void(std::shared_ptr<engine::TemplateAsset>)>;

    // At local position zero under parent.
    void CreateFromTemplate(engine::GameObject& parent, const std::string& path, ObjectCallback callback,
                            TemplateSource source = TemplateSource::Auto);
    void CreateFromTemplate(engine::GameObject& parent, const std::string& path, engine::Vec3 localPosition,
                            ObjectCallback callback, TemplateSource source = TemplateSource::Auto);
    // At a world position, without a parent.
    void CreateFromTemplate(const std::string& path, engine::Vec3 worldPosition, ObjectCallback callback,
                            TemplateSource source = TemplateSource::Auto);
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
    // The sprite of the template's sprite renderer (null when the template or its renderer is missing).
    void LoadSprite(const std::string& path, SpriteCallback callback,
                    TemplateSource source = TemplateSource::Auto);
    // The template asset itself, not instantiated (null when missing).
    void LoadObject(const std::string& path, AssetCallback callback,
                    TemplateSource source = TemplateSource::Auto);

    // Destroys obj now (delay 0) or after delay seconds of game time, then frees unused assets.
    void DestroyObject(engine::GameObject& obj, float delay);
    // The same with immediate destruction.
    void DestroyObjectImmediate(engine::GameObject& obj);

    // Opens the parental number gate in front of everything in the active scene: instantiates the
    // resource template "Lock/NumLockView" under the scene's UI root, hands the actions to its
    // NumLockView and registers it with the scene's QuitApp (when there is one) so that the back key
    // closes it. Returns the gate, or null (with a warning) when the template is missing.
    //
    // onPassed runs once, 0.5 s of real time after the right answer is released (the guarded link
    // goes here); onClosed runs when the gate's close button is pressed. Neither runs when the gate
    // is destroyed any other way (the back key, a scene change). Both may be empty, and the gate
    // works while the game's time scale is 0.
    using Action = std::function<void()>;
    engine::GameObject* ShowNumberLock(Action onPassed);
    engine::GameObject* ShowNumberLock(Action onPassed, Action onClosed);

private:
    // False in known when the source value is none of the three.
    static bool UseBundle(TemplateSource source, bool& known);
    void Place(engine::Ref<engine::GameObject> parent, bool hasParent, const std::string& path,
               engine::Vec3 pos, ObjectCallback callback, TemplateSource source);
    engine::Routine PlaceFromBundle(engine::Ref<engine::GameObject> parent, bool hasParent, std::string path,
                                    engine::Vec3 pos, ObjectCallback callback);
    engine::Routine LoadObjectFromBundle(std::string path, AssetCallback callback);
    // Makes a copy, switches it off at once, reads its sprite and destroys it.
    static std::shared_ptr<engine::Sprite> SpriteOf(const engine::TemplateAsset* tmpl);
    static engine::GameObject* Instantiate(const engine::TemplateAsset& tmpl, engine::GameObject* parent,
                                           bool hasParent, engine::Vec3 pos);
};
