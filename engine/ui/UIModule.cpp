/*
 * Feeds window and replayed events into Input, then turns the resulting touches into calls on the
 * objects they hit. OnInput fills Input for the frame, OnUpdate reads the touches back, and
 * Dispatch keeps one Press per finger so that moves and releases go to the object that was
 * pressed. Notify delivers each event to the listener first and then to component hooks. The
 * constructor also hands RenderModule the hooks by which the drawing pass learns roots, order and
 * clipping.
 */
#include "engine/ui/UIModule.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/GUI.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UICamera.hpp"
#include "engine/ui/UIEventListener.hpp"
#include "engine/ui/UIPanel.hpp"
#include "engine/ui/UIRoot.hpp"
#include "engine/ui/UIWidget.hpp"
#include "engine/ui/detail/TouchState.hpp"
#include "engine/ui/detail/UiLists.hpp"

namespace engine {

namespace {
UIModule* g_ui = nullptr;

KeyCode FromSdl(SDL_Keycode k) {
    // Letters and digits are mapped by offset, which relies on KeyCode keeping them contiguous and
    // in order: SDLK_c is SDLK_a + 2, so it becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            // Unlisted keys become None, and PollWindow still injects them as such.
            return KeyCode::None;
    }
}

// Passed to Dispatch as a plain int, because the header does not know this enum.
enum Phase { kDown, kMove, kUp };

// Every handler of an object hears a touch event: the listener's events and the components' hooks.
// A handler may destroy the object at once: nothing of it is touched after that.
void Notify(GameObject& g, const char* hook, const HookArg& arg,
            const std::function<void(UIEventListener&)>& fire) {
    const Ref<GameObject> self(g);
    if (auto* l = g.GetComponent<UIEventListener>()) fire(*l);
    if (!self) return;
    // The components are copied as Refs first, because a hook may add or remove components while
    // the loop runs; one destroyed on the way tests false and is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : g.components())
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->HasHook(hook)) c->CallHook(hook, arg);
}

// The renderers of an object and of its active children, depth first.
template <class Fn>
void ForEachRendererBelow(GameObject& g, const Fn& fn) {
    // An inactive object ends the walk here, so its whole subtree stays unmarked.
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get())) fn(*r);
    for (Transform* ch : g.transform().children())
        ForEachRendererBelow(ch->gameObject(), fn);
}

// Names, for the drawing pass, the renderers under each UI root and under each clipping panel: walked
// from the roots and panels down, so world renderers cost nothing here.
void MarkUi(RenderModule::UiMarks& marks) {
    // A renderer belongs to the nearest root above it (UIRoot::Of): outer roots are walked first and
    // inner ones overwrite them. A root that is not its object's first live one is never the nearest.
    std::vector<std::pair<int, UIRoot*>> roots;
    for (UIRoot* root : detail::AllOf<UIRoot>()) {
        GameObject& g = root->gameObject();
        if (!g.activeInHierarchy() || g.GetComponent<UIRoot>() != root) continue;
        // Counts the ancestors: a root without a parent gets 0, one nested two levels down gets 2
        // and so is marked after it. Roots of equal depth cannot contain each other, so their
        // relative order does not matter.
        int depth = 0;
        for (Transform* t = g.transform().parent(); t; t = t->parent())
            ++depth;
        roots.emplace_back(depth, root);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, root] : roots)
        ForEachRendererBelow(root->gameObject(), [&, root = root](Renderer& r) { marks.Root(r, root); });
    // Whatever is under an enabled clipping panel may be cut; UIPanel::ClipOf says by how much.
    for (UIPanel* panel : detail::AllOf<UIPanel>())
        if (panel->enabled() && panel->clipping)
            ForEachRendererBelow(panel->gameObject(), [&](Renderer& r) { marks.MayClip(r); });
}
}  // namespace

UIModule::UIModule() {
    g_ui = this;
    // Reset comes before Play, so a recording starts from empty input state.
    Input::Reset();
    GUI::Reset();
    const CommandLine& cl = Application::commandLine();
    if (!cl.input.empty()) {
        std::string err;
        // A recording that fails to load is only logged; the module then runs on window input
        // alone.
        if (auto r = InputReplay::Load(cl.input, &err))
            Play(std::move(*r));
        else
            Log::Error("Cannot replay input " + cl.input.string() + ": " + err);
    }
    // Hooks are installed only if the render module already exists at this point.
    if (auto* rm = RenderModule::Get()) {
        RenderModule::UiHooks hooks;
        hooks.rootOf = [](const Component& c) -> const void* { return UIRoot::Of(c.gameObject()); };
        // Panel depth comes first in the pair, widget depth second: {2, 0} lies above {1, 50}.
        // Renderers that are not widgets count as widget depth 0.
        hooks.uiOrder = [](const Renderer& r) -> std::pair<int, int> {
            auto* w = dynamic_cast<const UIWidget*>(&r);
            return {UIPanel::DepthOf(r.gameObject()), w ? w->depth : 0};
        };
        hooks.clipOf = [](const Renderer& r) { return UIPanel::ClipOf(r.gameObject()); };
        hooks.mark = MarkUi;
        rm->SetUiHooks(std::move(hooks));
    }
}

UIModule::~UIModule() {
    if (auto* rm = RenderModule::Get()) rm->SetUiHooks({});
    Input::Reset();
    GUI::Reset();
    // Clears the pointer only while it still names this module, so a newer instance stays
    // registered.
    if (g_ui == this) g_ui = nullptr;
}

UIModule* UIModule::Get() {
    return g_ui;
}

void UIModule::Play(InputReplay replay) {
    replay_ = std::move(replay);
    replayStart_ = 0;
}

void UIModule::PollWindow() {
    // Without SDL's video subsystem there are no window events to collect, and only a replay
    // supplies input.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL's y runs down from the top while screen points here run up from the bottom, hence h - y
    // throughout: in a 720 pixel high window, y = 20 becomes 700.
    const float h = static_cast<float>(Screen::height());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (Engine::Exists()) Engine::Get().RequestQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat events are dropped, so holding a key injects one press and one
                // release.
                if (!e.key.repeat) Input::InjectKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also synthesizes mouse events from touches. The finger cases handle those
                // touches already, so letting them through would inject each touch twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    Input::InjectMouseButton(1, {static_cast<float>(e.button.x), h - e.button.y},
                                             e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // The left button acts as finger 0; real fingers are numbered from 1, so the two
                // never collide.
                Input::InjectTouch(0, {static_cast<float>(e.button.x), h - e.button.y},
                                   e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Motion is a touch move only while the left button is held; otherwise it just
                // moves the pointer.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Input::InjectTouch(0, {static_cast<float>(e.motion.x), h - e.motion.y},
                                       TouchPhase::Moved);
                else
                    Input::InjectMouseMove({static_cast<float>(e.motion.x), h - e.motion.y});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                long long key = static_cast<long long>(e.tfinger.fingerId);
                // SDL finger ids can be large, so each finger gets a small number, one above the
                // highest in use. With 1 and 2 down, lifting 1 makes the next finger 3; once all
                // are lifted, numbering restarts at 1.
                if (!fingerIds_.count(key)) {
                    int id = 1;
                    for (auto& [k, v] : fingerIds_)
                        id = std::max(id, v + 1);
                    fingerIds_[key] = id;
                }
                int id = fingerIds_[key];
                // Finger coordinates are normalized to 0..1: (0.25, 0.25) in a 1280 x 720 window
                // becomes (320, 540).
                Vec2 p{e.tfinger.x * Screen::width(), h - e.tfinger.y * h};
                TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
                Input::InjectTouch(id, p, ph);
                // Erased only after the release was injected under the same id.
                if (e.type == SDL_FINGERUP) fingerIds_.erase(key);
                break;
            }
            default:
                break;
        }
    }
}

void UIModule::OnInput() {
    PollWindow();
    // Replayed events join the window's before BeginFrame, so both belong to the same frame.
    if (replay_) replay_->Advance(Time::unscaledTime());
    Input::BeginFrame(Time::unscaledDeltaTime());
}

void UIModule::OnUpdate() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                Dispatch(t.fingerId, t.position, {}, kDown);
                break;
            case TouchPhase::Moved:
                Dispatch(t.fingerId, t.position, t.deltaPosition, kMove);
                break;
            case TouchPhase::Ended:
            // A cancelled touch is dispatched like an ended one, so the pressed object still hears
            // its release.
            case TouchPhase::Canceled:
                Dispatch(t.fingerId, t.position, t.deltaPosition, kUp);
                break;
            default:
                break;
        }
    }
}

void UIModule::OnDraw() {
    GUI::BeginPass();
}

void UIModule::OnAfterGUI() {
    GUI::EndPass();
}

// Publishes the touch for UICamera's accessors before any handler runs. A press is resolved by
// raycast; moves and releases use the stored Press instead, whatever lies under the finger by
// then.
void UIModule::Dispatch(int finger, Vec2 pos, Vec2 delta, int phase) {
    auto& cur = detail::CurrentTouch();
    UICamera::currentTouchID = finger;
    cur.position = pos;
    cur.delta = delta;
    if (phase == kDown) {
        UICamera::Hit hit = UICamera::RaycastHit(pos);
        cur.camera = hit.camera;
        // When nothing was hit, the world point comes from the main camera, or is zero without
        // one.
        cur.world =
            hit.obj ? hit.world : (Camera::main() ? UICamera::TouchPointOn(*Camera::main(), pos) : Vec3{});
        // Stored even for a miss, with a null object, so that later moves and the release of this
        // finger find an entry and notify nobody.
        presses_[finger] = Press{Ref<GameObject>(hit.obj), hit.camera, pos, false};
        if (hit.obj)
            Notify(*hit.obj, "OnPress", HookArg{{}, 0, 1},
                   [&](UIEventListener& l) { l.onPress(*hit.obj, true); });
        return;
    }
    auto it = presses_.find(finger);
    // A move or release whose press was never recorded is ignored.
    if (it == presses_.end()) return;
    Press& p = it->second;
    Camera* cam = p.camera.get();
    cur.camera = cam;
    if (cam) cur.world = UICamera::TouchPointOn(*cam, pos);
    GameObject* obj = p.obj.get();
    if (phase == kMove) {
        if (!obj) return;
        // The distance is measured from the press point and must exceed the threshold. With 10
        // pixels, going from (100, 100) to (106, 108) is exactly 10 and not yet a drag. Once set,
        // dragging stays set even if the finger returns.
        if (!p.dragging && Vec2::Distance(pos, p.start) > UICamera::dragThreshold) {
            p.dragging = true;
            Notify(*obj, "OnDragStart", {}, [&](UIEventListener& l) { l.onDragStart(*obj); });
        }
        // The object is fetched again because the drag start handler may have destroyed it. The
        // move that starts a drag also sends its own drag event.
        if (p.dragging && (obj = p.obj.get()))
            Notify(*obj, "OnDrag", HookArg{{}, 0, 0}, [&](UIEventListener& l) { l.onDrag(*obj, delta); });
        return;
    }
    // Copied and erased before any handler runs: p dangles after the erase, so the later steps
    // read from the copy.
    Press done = p;
    presses_.erase(it);
    if (!obj) return;
    Notify(*obj, "OnPress", HookArg{{}, 0, 0}, [&](UIEventListener& l) { l.onPress(*obj, false); });
    // The release handler may have destroyed the object, in which case neither drag end nor click
    // follows.
    if (!(obj = done.obj.get())) return;
    if (done.dragging) {
        Notify(*obj, "OnDragEnd", {}, [&](UIEventListener& l) { l.onDragEnd(*obj); });
        return;
    }
    // A second raycast at the release point: sliding off the object, or another one now covering
    // it, prevents the click.
    if (UICamera::Raycast(pos) == obj)
        Notify(*obj, "OnClick", {}, [&](UIEventListener& l) { l.onClick(*obj); });
}

}  // namespace engine
