/*
 * Keeps each scene's objects and component lists, replaces scenes by registered name and builds
 * object trees from templates. Loads asked for inside a frame, and background loads once ready,
 * join one queue; RunPendingLoads drains it through ExecuteLoad, which tears down the old scenes
 * before building the new one. Scene and template builders both run inside a BuildBatch, so Awake
 * waits until the whole tree is set up. The registries and the build order are function statics,
 * while loaded scenes, queues and the batch depth live in the object RT() returns.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/detail/Guard.hpp"
#include "engine/core/detail/Runtime.hpp"

namespace engine {

namespace {
// Being a function static, the map is constructed on the first call, so code that registers during
// static initialisation finds it ready. std::less<> lets find and count take a string_view without
// building a string.
std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry() {
    static std::map<std::string, SceneBuilder, std::less<>> r;
    return r;
}
std::map<std::string, TemplateBuilder, std::less<>>& TemplateRegistry() {
    static std::map<std::string, TemplateBuilder, std::less<>> r;
    return r;
}
// "props/Crate" gives "Crate"; a path without a slash comes back whole.
std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// ---- Scene ----

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration, which would drop ext_ before objects_.
// The explicit call keeps extensions alive until the objects are gone.
Scene::~Scene() {
    DestroyAll();
}

const std::vector<Component*>& detail::ComponentsOf(const Scene& s) {
    return s.components_;
}

const std::vector<Component*>& detail::DrawnOf(const Scene& s) {
    return s.drawn_;
}

bool Scene::Active(const Component* c) {
    return !c->destroying_ && c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending();
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

// A plain name matches an object at any depth, but a path must start at a root: "Farm/Barn/Door"
// picks a root named "Farm" and searches its transform for "Barn/Door". If that fails, the loop
// goes on to later roots of the same name.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    for (auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        if (nameOrPath.find('/') == std::string_view::npos) {
            if (o->name() == nameOrPath) return o.get();
        } else if (!o->transform().parent()) {
            auto slash = nameOrPath.find('/');
            if (o->name() == nameOrPath.substr(0, slash)) {
                Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
    }
    return nullptr;
}

// Takes ownership and appends the components, so objects that arrive later come later in both
// lists. The children are pulled over by recursion, each one released by its old scene first.
void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    ++adoptions_;
    for (auto& c : obj->components_) {
        components_.push_back(c.get());
        if (c->drawn_) drawn_.push_back(c.get());
    }
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // Children follow their parent into this scene.
    auto kids = raw->transform().children();
    // The loop walks a copy of the child list. Children already in this scene are skipped, so
    // their components are not listed twice.
    for (Transform* ch : kids) {
        if (&ch->gameObject().scene() != this) {
            auto owned = ch->gameObject().scene().Release(ch->gameObject());
            Adopt(std::move(owned));
        }
    }
}

// Hands the object over without destroying it, or returns null when this scene does not own it.
// Children stay behind; Adopt fetches them.
std::unique_ptr<GameObject> Scene::Release(GameObject& obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &obj; });
    if (it == objects_.end()) return nullptr;
    // Moved out before the erase, which then removes an empty pointer instead of deleting the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    // Entries are set to null, not erased, so the other entries keep their indices for a loop that
    // is under way. Compact removes the gaps later.
    for (auto& c : obj.components_) {
        for (auto& e : components_)
            if (e == c.get()) e = nullptr;
        if (c->drawn_) std::replace(drawn_.begin(), drawn_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    dirty_ = true;
    return owned;
}

// Shifts entries, so it must not run while something iterates over either list.
void Scene::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase(components_, nullptr);
    std::erase(drawn_, nullptr);
}

// The order matters: DestroySceneObjects runs while objects and lists are still complete, and
// extensions go last because objects may still use them while being destroyed.
void Scene::DestroyAll() {
    ComponentAccess::DestroySceneObjects(*this);
    objects_.clear();
    components_.clear();
    drawn_.clear();
    ext_.clear();
}

// ---- batches ----

BuildBatch::BuildBatch() {
    FARM_GUARD_ENGINE();
    ++RT().batchDepth;
}

// Only the batch that brings the depth back to 0 runs the creation steps. A template instantiated
// by a scene builder closes at depth 1 and returns, leaving its components to the batch of the
// load.
BuildBatch::~BuildBatch() {
    if (!HasRT()) return;  // said by the constructor
    auto& rt = RT();
    if (--rt.batchDepth > 0) return;
    // Creation steps may open batches of their own; drain until nothing is pending.
    while (!rt.pendingAwake.empty()) {
        // The list is taken out first because an Awake may open and close a batch of its own,
        // which drains pendingAwake again from inside this loop.
        auto pending = std::move(rt.pendingAwake);
        rt.pendingAwake.clear();
        // Each reference is checked just before use, since an earlier Awake may have destroyed or
        // deactivated the component.
        for (auto& r : pending)
            if (Component* c = r.get(); c && c->gameObject().activeInHierarchy())
                ComponentAccess::RunAwake(*c);
    }
}

// ---- SceneManager ----

void SceneManager::RegisterScene(std::string name, SceneBuilder build) {
    // Registering a name again replaces its builder.
    SceneRegistry()[std::move(name)] = std::move(build);
}
bool SceneManager::HasScene(std::string_view name) {
    return SceneRegistry().count(name) > 0;
}
std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : SceneRegistry())
        out.push_back(n);
    return out;
}

// The name is looked up before anything is torn down, so an unknown one leaves the current scenes
// untouched.
void ExecuteLoad(const std::string& name) {
    auto& rt = RT();
    auto it = SceneRegistry().find(name);
    if (it == SceneRegistry().end()) {
        Log::Error("No scene named \"" + name + "\"");
        return;
    }
    Engine& e = Engine::Get();
    // With the list emptied first, activeScene() returns null while the old scenes are being
    // destroyed.
    auto old = std::move(rt.scenes);
    rt.scenes.clear();
    for (auto& s : old) {
        EngineAccessUnloading(e, *s);
        s->DestroyAll();
    }
    old.clear();
    rt.scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *rt.scenes.back();
    {
        // The batch closes with this block, so the pending Awakes run before sceneLoaded fires.
        BuildBatch batch;
        it->second(scene);
    }
    rt.sceneLoaded.Invoke(scene, LoadSceneKind::Single);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene named \"" + std::string(name) + "\"");
        return false;
    }
    FARM_GUARD_ENGINE(false);
    auto& rt = RT();
    // Inside a frame, destroying the scene at once could delete the object whose callback is
    // making this call. True then means queued, not loaded.
    if (Engine::Get().inFrame()) {
        rt.loads.push_back(PendingLoad{std::string(name), nullptr});
    } else {
        ExecuteLoad(std::string(name));
    }
    return true;
}

namespace {
std::vector<std::string>& BuildOrderList() {
    static std::vector<std::string> order;
    return order;
}
}  // namespace

// Names are not checked here; an unregistered one fails when LoadScene looks it up.
void SceneManager::SetBuildOrder(std::vector<std::string> names) {
    BuildOrderList() = std::move(names);
}
const std::vector<std::string>& SceneManager::buildOrder() {
    return BuildOrderList();
}
bool SceneManager::LoadScene(int buildIndex) {
    const auto& order = BuildOrderList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(std::string_view(order[static_cast<std::size_t>(buildIndex)]));
}
// For a name listed twice, the first index is returned.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& order = BuildOrderList();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return static_cast<int>(i);
    return -1;
}

// The operation is shared between the caller and the runtime's list, so the load goes on even if
// the caller drops its pointer.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    FARM_GUARD_ENGINE(nullptr);
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    RT().asyncOps.push_back(op);
    return op;
}

// Advances background loads once per frame: progress climbs to 0.9 over two frames; once there and
// allowed, the scene is swapped in at the end of the frame.
void AdvanceAsyncLoads() {
    auto& rt = RT();
    for (auto& op : rt.asyncOps) {
        if (op->done_ || op->queued_) continue;
        // Progress goes 0, 0.45, 0.9. With activation held back, the operation stays at 0.9 and is
        // checked again on each call.
        op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Keeps later calls from queuing the same load twice.
            op->queued_ = true;
            rt.loads.push_back(PendingLoad{op->scene_, op});
        }
    }
}

void RunPendingLoads() {
    auto& rt = RT();
    // Loading a scene can queue further loads, so the loop repeats until none are left. Several
    // queued loads run in order, and the last one's scene remains.
    while (!rt.loads.empty()) {
        auto loads = std::move(rt.loads);
        rt.loads.clear();
        for (auto& l : loads) {
            ExecuteLoad(l.name);
            // Plain LoadScene requests carry no operation. Background ones are marked done only
            // after ExecuteLoad returns, so sceneLoaded handlers still see isDone() as false.
            if (l.op) {
                l.op->progress_ = 1.f;
                l.op->done_ = true;
            }
        }
    }
    std::erase_if(rt.asyncOps, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

Scene* SceneManager::activeScene() {
    if (!HasRT()) return nullptr;
    auto& rt = RT();
    return rt.scenes.empty() ? nullptr : rt.scenes.front().get();
}

std::string SceneManager::activeSceneName() {
    Scene* s = activeScene();
    return s ? s->name() : std::string();
}

Scene& SceneManager::persistentScene() {
    return *RT().persistent;
}

// The persistent scene comes last, so a search that stops at the first match prefers the ordinary
// scenes.
void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& fn) {
    if (!HasRT()) return;
    auto& rt = RT();
    for (std::size_t i = 0; i < rt.scenes.size(); ++i)
        fn(*rt.scenes[i]);
    if (rt.persistent) fn(*rt.persistent);
}

Event<Scene&, LoadSceneKind>& SceneManager::sceneLoaded() {
    return RT().sceneLoaded;
}

// ---- Templates ----

void Templates::Register(std::string name, TemplateBuilder build) {
    TemplateRegistry()[std::move(name)] = std::move(build);
}
bool Templates::Has(std::string_view name) {
    return TemplateRegistry().count(name) > 0;
}
void Templates::Clear() {
    TemplateRegistry().clear();
}

struct TemplateMaker {
    static GameObject* Make(std::string_view name, Scene* scene,
                            const std::function<void(GameObject&)>& place) {
        auto it = TemplateRegistry().find(name);
        if (it == TemplateRegistry().end()) {
            Log::Warning("No template named \"" + std::string(name) + "\"");
            return nullptr;
        }
        Scene* s = scene ? scene : SceneManager::activeScene();
        if (!s) s = &SceneManager::persistentScene();
        // Stays open until after place(), so Awake sees the final name, parent and position.
        BuildBatch batch;
        GameObject& root = it->second(*s);
        // The object shows only the last segment, while templateName_ keeps the full name, which
        // copying needs to find the template again.
        root.SetName(LastSegment(name) + "(Clone)");
        root.templateName_ = std::string(name);
        place(root);
        return &root;
    }
};

GameObject* Templates::Instantiate(std::string_view name, Scene* scene) {
    return TemplateMaker::Make(name, scene, [](GameObject&) {});
}

GameObject* Templates::Instantiate(std::string_view name, Vec3 worldPos, float rotation) {
    return TemplateMaker::Make(name, nullptr, [&](GameObject& g) {
        g.transform().SetPosition(worldPos);
        g.transform().SetRotation(rotation);
    });
}

GameObject* Templates::Instantiate(std::string_view name, Transform& parent, Vec3 localPos) {
    // Building in the parent's scene avoids a move between scenes. The position is set after
    // parenting, so it is relative to the new parent.
    return TemplateMaker::Make(name, &parent.gameObject().scene(), [&](GameObject& g) {
        g.transform().SetParent(&parent, false);
        g.transform().SetLocalPosition(localPos);
    });
}

// Runs the template's builder again and carries over only parent, local transform, active flag and
// name. Other changes made to the original since it was built are not copied.
GameObject* Templates::Instantiate(const GameObject& original) {
    if (original.templateName().empty()) {
        Log::Warning("Cannot copy \"" + original.name() + "\": it was not made from a template");
        return nullptr;
    }
    const Transform& t = original.transform();
    GameObject* copy = TemplateMaker::Make(original.templateName(), &original.scene(), [&](GameObject& g) {
        if (t.parent()) g.transform().SetParent(t.parent(), false);
        g.transform().SetLocalPosition(t.localPosition());
        g.transform().SetLocalRotation(t.localRotation());
        g.transform().SetLocalScale(t.localScale());
        g.SetActive(original.activeSelf());
    });
    // Replaces the template-based name, so copying "Crate(Clone)" gives "Crate(Clone)(Clone)".
    if (copy) copy->SetName(original.name() + "(Clone)");
    return copy;
}

}  // namespace engine
