#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class GameObject;
void ExecuteLoad(const std::string& name);
void AdvanceAsyncLoads();
void RunPendingLoads();
void DontDestroyOnLoad(GameObject& obj);
void Destroy(GameObject& obj, float delay);

class Component;
class Scene;
struct HookArg;

// A scene object: a name, a tag, a layer, an active flag, a transform and an ordered list of components.
// Owned by its scene; reach it across frames through Ref<GameObject>.
class GameObject : public Object {
public:
    // Creates an object in the active scene (or the given one) at the scene root.
    static GameObject& Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l);
    void SetLayer(std::string_view layerName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // The template this object was instantiated from ("" when built by hand).
    const std::string& templateName() const { return templateName_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Live(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Live(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // Self first, then children depth-first in order (pre-order); active objects only unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named hook on every component that has it; a warning when none has it.
    void SendMessage(std::string_view hook, const HookArg& arg);
    void SendMessage(std::string_view hook);

    // Lookups over all loaded scenes (the persistent one included), active objects only.
    // A name with slashes is a path from a root object ("ToolGm/LandSeedShow/Land3SeedShow").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    // Engine-internal.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend struct ComponentAccess;
    friend struct TemplateMaker;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> c);
    static bool Live(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string templateName_;
};

// Destroys an object (with its children) or a component at the end of this frame, or after `delay`
// seconds of scaled time. Destroying twice is harmless.
void Destroy(GameObject& obj, float delay = 0);
void Destroy(Component& c, float delay = 0);
// Destroys at once (not from inside the object's own callbacks unless it is the last thing they do).
void DestroyImmediate(GameObject& obj);
void DestroyImmediate(Component& c);
// Moves a root object (and its children) into the persistent scene, kept across scene loads.
void DontDestroyOnLoad(GameObject& obj);

// Layer names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "Ground" 8,
// "Car" 9; other names may be registered. -1 for an unknown name.
int LayerFromName(std::string_view name);
void RegisterLayerName(int layer, std::string name);
std::string LayerToName(int layer);

}  // namespace engine
