#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class Component;
void ExecuteLoad(const std::string& name);
void AdvanceAsyncLoads();
void RunPendingLoads();

// Per-scene state that a module keeps (the physics world, the UI root, ...), made on first use and
// destroyed after the scene's objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

// A loaded scene: owns its game objects (roots and children alike).
class Component;
class Scene;
namespace detail {
// Engine-internal: a scene's components in creation order (entries may be null after removal).
const std::vector<Component*>& ComponentsOf(const Scene& s);
// Engine-internal: the scene's renderers alone, in the same order (entries may be null after removal).
const std::vector<Component*>& DrawnOf(const Scene& s);
}  // namespace detail

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    // Engine-internal: bumped whenever an object moves into a scene from another one.
    static std::uint64_t adoptions() { return adoptions_; }
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    GameObject* Find(std::string_view nameOrPath) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c)
                if (auto* t = dynamic_cast<T*>(c); t && Active(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c)
                if (auto* t = dynamic_cast<T*>(c); t && Active(c)) out.push_back(t);
        return out;
    }

    template <class T>
    T& Ext() {
        auto& slot = ext_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindExt() const {
        auto it = ext_.find(std::type_index(typeid(T)));
        return it == ext_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend const std::vector<Component*>& detail::ComponentsOf(const Scene& s);
    friend const std::vector<Component*>& detail::DrawnOf(const Scene& s);
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    friend struct ComponentAccess;
    friend void ExecuteLoad(const std::string&);
    friend void AdvanceAsyncLoads();
    friend void RunPendingLoads();
    friend void DontDestroyOnLoad(GameObject&);
    friend struct TemplateMaker;
    static bool Active(const Component* c);
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject& obj);
    inline static std::uint64_t adoptions_ = 0;
    void Compact();
    void DestroyAll();

    std::string name_;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> drawn_;  // the renderers among components_, in the same order
    std::map<std::type_index, std::unique_ptr<SceneExtension>> ext_;
    bool dirty_ = false;
};

enum class LoadSceneKind { Single = 0, Additive = 1 };

// A background scene load. The scene replaces the current one once it is ready and activation is
// allowed; while activation is held back, progress stops at 0.9.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    friend void AdvanceAsyncLoads();
    friend void RunPendingLoads();
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool queued_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<GameObject&(Scene&)>;

// Scene and template registries, loading, and the list of loaded scenes.
class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder build);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> SceneNames();

    // Replaces every loaded scene (the persistent one stays) by a new copy of the named scene.
    // Inside a frame the change happens at the end of that frame; outside a frame, at once.
    // False when no scene of that name is registered.
    static bool LoadScene(std::string_view name);
    // Loads over a few frames; see AsyncOperation. Null when the name is unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The build order: scene names by build index (0 first). Loading by index goes through it; an
    // index outside the order is an error and loads nothing (false).
    static void SetBuildOrder(std::vector<std::string> names);
    static const std::vector<std::string>& buildOrder();
    static bool LoadScene(int buildIndex);
    // The index of a scene in the build order, -1 when it is not in it.
    static int BuildIndexOf(std::string_view name);

    static Scene* activeScene();
    static std::string activeSceneName();
    static Scene& persistentScene();
    static void ForEachLoadedScene(const std::function<void(Scene&)>& fn);

    // Fired after each load with the new scene (and its kind), once its objects are created and awake.
    static Event<Scene&, LoadSceneKind>& sceneLoaded();
};

// Template registry. A template is a builder that makes an object tree; instantiating it runs the
// builder, names the root "<template>(Clone)" and then runs the creation steps of the new tree.
class Templates {
public:
    static void Register(std::string name, TemplateBuilder build);
    static bool Has(std::string_view name);
    static void Clear();
    // Null (and a warning) when no template has that name.
    static GameObject* Instantiate(std::string_view name, Scene* scene = nullptr);
    static GameObject* Instantiate(std::string_view name, Vec3 worldPos, float rotation = 0);
    static GameObject* Instantiate(std::string_view name, Transform& parent, Vec3 localPos = {});
    // A copy of a live object, rebuilt from the template it came from; placed as the original.
    static GameObject* Instantiate(const GameObject& original);
};

// While a batch is open, new components wait for their creation step until the outermost batch closes,
// so builders can set fields before Awake reads them.
class BuildBatch {
public:
    BuildBatch();
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
};

}  // namespace engine

template <class T>
T* engine::GameObject::FindObjectOfType() {
    T* found = nullptr;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        if (!found) found = s.FindObjectOfType<T>();
    });
    return found;
}
template <class T>
std::vector<T*> engine::GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        auto v = s.FindObjectsOfType<T>();
        out.insert(out.end(), v.begin(), v.end());
    });
    return out;
}
