/*
 * Builds game objects, switches them on and off, looks them up and destroys them. A new component
 * goes from Attach into both its object's list, which owns it, and its scene's update and draw
 * lists, which hold plain pointers. Destroy only queues work for the end of the frame, while the
 * ComponentAccess functions do the teardown: disable, then OnDestroy, then unlink from the scene,
 * then free. Handlers run in the middle of this and may destroy other objects, so the walks hold
 * Ref handles and look them up again after each call.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/detail/Guard.hpp"
#include "engine/core/detail/Runtime.hpp"

namespace engine {

namespace {
// A function-local static is built on first use, so names can be registered even during static
// initialisation. The map is ordered, so if two layers share a name, LayerFromName returns the
// lower number.
std::map<int, std::string>& LayerNames() {
    static std::map<int, std::string> names = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {8, "Ground"},
        {9, "Car"}};
    return names;
}

// Parents come before their children, so the first entry is the root of the subtree.
// DestroyObjectNow relies on that.
void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* ch : g.transform().children())
        CollectSubtree(ch->gameObject(), out);
}
}  // namespace

int LayerFromName(std::string_view name) {
    for (auto& [l, n] : LayerNames())
        if (n == name) return l;
    return -1;
}
void RegisterLayerName(int layer, std::string name) {
    LayerNames()[layer] = std::move(name);
}
std::string LayerToName(int layer) {
    auto it = LayerNames().find(layer);
    return it == LayerNames().end() ? std::string() : it->second;
}

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

// Defined here because destroying the component list needs the full Component type, which the
// header only declares.
GameObject::~GameObject() = default;

// Uses the given scene, else the active one, else the persistent one. The constructor is private,
// so make_unique cannot call it. The reference stays valid after the move because only ownership
// passes to the scene.
GameObject& GameObject::Create(std::string name, Scene* scene) {
    Scene* s = scene ? scene : SceneManager::activeScene();
    if (!s) s = &SceneManager::persistentScene();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), *s));
    GameObject& ref = *obj;
    s->Adopt(std::move(obj));
    return ref;
}

// Out-of-range numbers are pulled to the nearest end: 40 becomes 31 and -3 becomes 0.
void GameObject::SetLayer(int l) {
    layer_ = std::clamp(l, 0, 31);
}

void GameObject::SetLayer(std::string_view layerName) {
    int l = LayerFromName(layerName);
    if (l < 0) {
        Log::Warning("Unknown layer \"" + std::string(layerName) + "\"");
        return;
    }
    layer_ = l;
}

// A component being destroyed stays in the object's list until it is freed, so the GetComponent
// family uses this to pass over it.
bool GameObject::Live(const Component* c) {
    return !c->destroying_;
}

// The component is fully linked to its object and scene before any Awake runs, so Awake can
// already use both. Inside a batch the Awake is queued instead; on an inactive object it waits
// until UpdateActiveInHierarchy first switches the object on.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    ++Component::listenEpoch_;
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    scene_->components_.push_back(raw);
    if (raw->drawn_) scene_->drawn_.push_back(raw);
    FARM_GUARD_ENGINE();  // attached, but no creation step runs without an engine
    auto& rt = RT();
    if (rt.batchDepth > 0) {
        rt.pendingAwake.push_back(Ref<Component>(raw));
    } else if (activeInHierarchy_) {
        ComponentAccess::RunAwake(*raw);
    }
}

// A root counts as having an active parent. Switching on a child of an inactive parent sets
// activeSelf but leaves activeInHierarchy false, so no callback runs until the parent is switched
// on.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_.parent();
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // All components get the new flag before the first callback, so a callback that looks at a
        // sibling sees the state of the whole object already changed.
        for (auto& c : components_)
            c->objectActive_ = now;
        bool batching = HasRT() && RT().batchDepth > 0;
        // Iterate by index: a callback may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            if (!now) CancelRoutinesOf(*c);
            // The first activation runs the Awake that Attach held back. In a batch it is skipped
            // here, so the component stays unawoken for now.
            if (now && !c->awoken_) {
                if (!batching) ComponentAccess::RunAwake(*c);
            } else {
                ComponentAccess::RefreshEnabled(*c);
            }
        }
    }
    // Children are visited even if this object did not change, and each compares its own state, so
    // unchanged ones get no callbacks.
    auto kids = transform_.children();  // a callback may reparent
    for (Transform* ch : kids)
        ch->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SendMessage(std::string_view hook, const HookArg& arg) {
    // Handles taken first: a hook may destroy a sibling, or this whole object, at once.
    const Ref<GameObject> self(this);
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_)
        comps.emplace_back(c.get());
    // Set once a component reports having the hook. Components added by a hook are not in comps
    // and are not called for this message.
    bool any = false;
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroying_) continue;
        if (c->CallHook(hook, arg)) any = true;
        // If the hook destroyed this object, the warning below would read name_ from freed memory,
        // so leave at once.
        if (!self) return;
    }
    if (!any) Log::Warning("No hook \"" + std::string(hook) + "\" on \"" + name_ + "\"");
}

void GameObject::SendMessage(std::string_view hook) {
    SendMessage(hook, HookArg{});
}

namespace {
// Walks up from the object while taking names off the end of the path. For "A/B" the object must
// be named B and its parent A, at any depth in the tree; for "/A/B" that A must also have no
// parent. Running out of parents before names is a mismatch.
bool PathMatches(const GameObject& g, std::string_view path) {
    // Compare segments from the last one upwards; a leading '/' anchors the path at a root.
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const Transform* t = &g.transform();
    while (true) {
        auto slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != part) return false;
        if (slash == std::string_view::npos) return !anchored || t->parent() == nullptr;
        path = path.substr(0, slash);
        t = t->parent();
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        // A return inside the lambda ends only the current scene, so this check makes the
        // remaining scenes do nothing once there is a match.
        if (found) return;
        for (auto& o : s.objects()) {
            // An object queued by Destroy is still in the scene list until the end of the frame,
            // but lookups already treat it as gone.
            if (!o->activeInHierarchy() || o->destroyPending_) continue;
            if (isPath ? PathMatches(*o, nameOrPath) : o->name() == nameOrPath) {
                found = o.get();
                return;
            }
        }
    });
    return found;
}

// Gathers all matches before taking the first, so it costs a full scan of the loaded scenes.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto v = FindGameObjectsWithTag(tag);
    return v.empty() ? nullptr : v.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    SceneManager::ForEachLoadedScene([&](Scene& s) {
        for (auto& o : s.objects())
            if (o->activeInHierarchy() && !o->destroyPending_ && o->tag() == tag) out.push_back(o.get());
    });
    return out;
}

// ---- destruction ----

namespace {
// Every walk below goes through handles and re-reads the component list by index: a handler may
// destroy objects of the same tree (or add components) while the walk is under way.
void DisableAll(const std::vector<Ref<GameObject>>& objs) {
    for (auto& r : objs) {
        GameObject* g = r.get();
        if (!g) continue;
        ComponentAccess::MarkDestroyPending(*g);
        const Ref<GameObject> self(g);
        // The handle is tested before each access because OnDisable may free this object, and the
        // size is read again because it may add components.
        for (std::size_t i = 0; self && i < g->components().size(); ++i) {
            Component* c = g->components()[i].get();
            ComponentAccess::BeginDestroy(*c);
        }
    }
}

void TellAllDestroyed(const std::vector<Ref<GameObject>>& objs) {
    for (auto& r : objs) {
        for (std::size_t i = 0;; ++i) {
            // Looked up again for each component, since the previous OnDestroy may have freed the
            // object.
            GameObject* g = r.get();
            if (!g || i >= g->components().size()) break;
            ComponentAccess::TellDestroyed(*g->components()[i]);
        }
    }
}
}  // namespace

void ComponentAccess::MarkDestroyPending(GameObject& g) {
    g.destroyPending_ = true;
}

// The flag is set before anything else, so an OnDisable that destroys its own component again
// returns here at once. OnDisable runs only if the component is currently marked as enabled, and
// that mark is cleared before the call.
void ComponentAccess::BeginDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    CancelRoutinesOf(c);
    c.CancelInvoke();
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// OnDestroy runs at most once, and only for a component that was awoken; one that stayed on an
// inactive object goes without it.
void ComponentAccess::TellDestroyed(Component& c) {
    if (c.destroyTold_ || !c.awoken_) return;
    c.destroyTold_ = true;
    c.OnDestroy();
}

// A component already being torn down, for example as part of its object's tree, is left to the
// teardown that began first.
void ComponentAccess::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    BeginDestroy(c);
    TellDestroyed(c);
    GameObject& g = *c.object_;
    // The entry is nulled, not erased, because a frame walk may be using indexes into this list.
    // The dirty flag below records that there are gaps.
    for (auto& e : g.scene_->components_)
        if (e == &c) e = nullptr;
    if (c.drawn_)
        std::replace(g.scene_->drawn_.begin(), g.scene_->drawn_.end(), &c, static_cast<Component*>(nullptr));
    g.scene_->dirty_ = true;
    auto it = std::find_if(g.components_.begin(), g.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != g.components_.end()) {
        // Ownership moves to a local first, so the component's destructor runs after the list is
        // whole again. The reference c is dangling after this block.
        std::unique_ptr<Component> owned = std::move(*it);
        g.components_.erase(it);
    }
}

// Tears down a whole subtree in phases: collect, disable all, tell all, unlink, free. Nothing is
// freed by this function until each surviving object has been unlinked.
void ComponentAccess::DestroyObjectNow(GameObject& root) {
    if (!root.life()->alive) return;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    all.clear();  // handlers may free part of the tree: only the handles are used from here on
    // Disable and notify everything first, so OnDestroy handlers can still reach their siblings.
    DisableAll(refs);
    TellAllDestroyed(refs);
    // A handler may have destroyed part of the tree already.
    if (!refs.front()) return;
    Transform& t = root.transform();
    // Without this the surviving parent would keep a pointer to a freed child.
    if (t.parent()) std::erase(t.parent()->children_, &t);
    t.parent_ = nullptr;
    // One pass over each scene involved: drop the components from its update list and take the
    // objects out of its ownership.
    std::unordered_set<const GameObject*> dying;
    // Sets allow one membership test per list entry, so a large tree needs a single pass over each
    // scene list, not one pass per component.
    std::unordered_set<const Component*> dyingComps;
    std::vector<Scene*> scenes;
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        dying.insert(g);
        for (auto& c : g->components_)
            dyingComps.insert(c.get());
        if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> freed;
    for (Scene* s : scenes) {
        for (auto& e : s->components_)
            if (e && dyingComps.count(e)) e = nullptr;
        for (auto& e : s->drawn_)
            if (e && dyingComps.count(e)) e = nullptr;
        s->dirty_ = true;
        auto& objs = s->objects_;
        // Survivors slide forward in their old order. With A, X, B, Y and X, Y dying, the list
        // becomes A, B and freed takes X, Y. Until the first removal an entry is moved onto
        // itself, which unique_ptr allows.
        auto keep = objs.begin();
        for (auto it = objs.begin(); it != objs.end(); ++it) {
            if (dying.count(it->get()))
                freed.push_back(std::move(*it));
            else
                *keep++ = std::move(*it);
        }
        objs.erase(keep, objs.end());
    }
    // Memory goes only now, when no scene list or transform link leads to these objects, so
    // destructors run against consistent lists.
    freed.clear();
}

void ComponentAccess::DestroySceneObjects(Scene& scene) {
    // Root by root, in creation order: the whole tree is told (disable, then destroy) and then reads as
    // gone for every handle, so later roots see earlier ones as destroyed. Memory goes in one sweep.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : scene.objects_)
        if (!o->transform_.parent_) roots.emplace_back(o.get());
    for (auto& r : roots) {
        GameObject* root = r.get();
        // Handlers of an earlier root may have destroyed this one or moved it to another scene,
        // for instance with DontDestroyOnLoad; then it is no longer this scene's to destroy.
        if (!root || &root->scene() != &scene) continue;
        std::vector<GameObject*> all;
        CollectSubtree(*root, all);
        std::vector<Ref<GameObject>> refs(all.begin(), all.end());
        all.clear();
        DisableAll(refs);
        TellAllDestroyed(refs);
        // Only the handles go dead here. The memory stays until the final sweep, so plain pointers
        // still held by the scene lists remain valid while later roots are told.
        for (auto& gr : refs)
            if (GameObject* g = gr.get()) {
                for (auto& c : g->components_)
                    c->MarkDead();
                g->MarkDead();
            }
    }
    for (auto& e : scene.components_)
        e = nullptr;
    for (auto& e : scene.drawn_)
        e = nullptr;
    for (auto& o : scene.objects_) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    // Moved to a local so that destructors run while the scene already shows an empty object list.
    auto doomed = std::move(scene.objects_);
    scene.objects_.clear();
    doomed.clear();
}

// With a delay the object stays visible to lookups until it falls due: at time 10 with a delay of
// 2 it goes at the end of the first frame whose time reaches 12. Without a delay it is marked at
// once, so a second call does nothing.
void Destroy(GameObject& obj, float delay) {
    FARM_GUARD_ENGINE();
    auto& rt = RT();
    if (delay > 0) {
        rt.timedDestroys.push_back(TimedDestroy{Ref<GameObject>(&obj), {}, rt.time + delay});
        return;
    }
    if (obj.destroyPending()) return;
    ComponentAccess::MarkDestroyPending(obj);
    rt.destroyQueue.push_back(Ref<GameObject>(&obj));
}

void Destroy(Component& c, float delay) {
    FARM_GUARD_ENGINE();
    auto& rt = RT();
    if (delay > 0) {
        rt.timedDestroys.push_back(TimedDestroy{{}, Ref<Component>(&c), rt.time + delay});
        return;
    }
    // Nothing is marked here, so GetComponent still returns the component until the end of the
    // frame. If it is queued twice, the second handle is empty by the time it is reached.
    rt.componentDestroyQueue.push_back(Ref<Component>(&c));
}

void DestroyImmediate(GameObject& obj) {
    ComponentAccess::DestroyObjectNow(obj);
}
void DestroyImmediate(Component& c) {
    ComponentAccess::DestroyComponentNow(c);
}

// Called on a child, this moves the whole tree from its root. Ownership passes from Release to
// Adopt through a local, so the object is never without an owner.
void DontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.transform().root().gameObject();
    Scene& p = SceneManager::persistentScene();
    if (&root.scene() == &p) return;
    auto owned = root.scene().Release(root);
    p.Adopt(std::move(owned));
}

}  // namespace engine
