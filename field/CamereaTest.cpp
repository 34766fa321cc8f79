/*
 * Boots a field scene and drives its camera. The land state is loaded first, because the choice of
 * vehicle, the start point and the target type hang on it. Following begins in the callback of the
 * spawn, which sets m_isFollow. From then on the physics steps ease follow and planeShift and
 * choose planeFrame_, and the late pass turns these into a position. The LandState.txt methods at
 * the end share only LineNUmber with the rest.
 */
#include "field/CamereaTest.hpp"

#include "app/App.hpp"
#include "app/FadeScene.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrPrefab.hpp"
#include "app/MgrTool.hpp"
#include "engine/anim/TweenAlpha.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "field/CarController.hpp"
#include "field/ExPlane.hpp"
#include "field/LandState.hpp"
#include "field/SceneData.hpp"

namespace {
constexpr int kFields = 4;
constexpr const char* kFileName = "LandState.txt";
}  // namespace

void CamereaTest::Awake() {
    _instance = this;
    m_isFollow = false;
    AddHook("SeedShowAudio", [this] { SeedShowAudio(); });
    LoadLandState();
    ApplyWeather();
    SpawnVehicle();
    // A height of zero would make the division meaningless; UpDis then keeps its value.
    if (engine::Screen::height() > 0)
        AdjustForAspect(static_cast<float>(engine::Screen::width()) /
                        static_cast<float>(engine::Screen::height()));
}

void CamereaTest::OnDestroy() {
    // A newer instance may have put itself here in its own Awake; that one must stay.
    if (_instance == this) _instance.Reset();
}

void CamereaTest::LoadLandState() {
    std::string word;
    if (auto* data = GetComponent<SceneData>()) word = data->GetLandState(LineNUmber);
    // When the word yields no state the field counts as Waste, so the spawn still has a case to
    // take.
    LandState state = LandStateFromWord(word).value_or(LandState::Waste);
    App::Data()->landState = state;
    // Other states leave targettype as it was set, and InitFollow, Zoom and LateUpdate all branch
    // on it.
    if (state == LandState::Pesticide) targettype = TargetType::Plane;
    if (state == LandState::harvest && StartTs) {
        // Lowers the start point itself, which SpawnVehicle reads later: a start at y 2 spawns the
        // harvest vehicle at 1.7.
        auto& t = StartTs->transform();
        t.SetPosition(t.position() - engine::Vec3(0, 0.3f, 0));
    }
}

void CamereaTest::ApplyWeather() {
    wheater = App::Data()->wheater;
    auto show = [](engine::Ref<engine::GameObject>& g, bool on) {
        if (g) g->SetActive(on);
    };
    auto clouds = [](const std::string& templ) {
        if (!templ.empty()) engine::Templates::Instantiate(templ);
    };
    switch (wheater) {
        case Weather::Rain:
            // The callback captures nothing, so it does not reach into this object if the scene
            // has ended within the 0.8 seconds.
            App::Tool()->DelayCall(0.8f, [] { App::Audio()->Play("rain_loop", true, 1, 1); });
            clouds(RainCloud);
            show(SunGm, false);
            show(WindGm, false);
            show(RainGm, true);
            show(Rian, true);
            break;
        case Weather::Wind:
            clouds(WindCloud);
            show(WindGm, true);
            show(RainGm, false);
            show(SunGm, false);
            break;
        case Weather::Sun:
            clouds(SunCloud);
            show(SunGm, true);
            show(WindGm, false);
            show(RainGm, false);
            break;
    }
}

void CamereaTest::SpawnVehicle() {
    std::string templ;
    switch (App::Data()->landState) {
        case LandState::Waste:
            templ = "redcar";
            break;
        case LandState::Already:
            templ = "yellowcar";
            break;
        case LandState::Pesticide:
            templ = App::Data()->PlaneName;
            break;
        case LandState::harvest:
            templ = "bluecar";
            break;
    }
    engine::Vec3 at = StartTs ? StartTs->transform().position() : transform().position();
    // Without StartTs the position is the camera's own, whose z is a viewing depth; the vehicle
    // belongs at z 0.
    at.z = 0;
    // The callback may run after this component is gone, so it holds a Ref it can test instead of
    // a bare this.
    engine::Ref<CamereaTest> self = this;
    App::Prefab()->CreateFromTemplate(templ, at, [self](engine::GameObject*) {
        if (!self) return;
        // InitFollow finds the vehicle by its tag, so it has to wait until the vehicle exists.
        // m_isFollow comes last, so that no step or late pass works with an offset that has not
        // been set up.
        self->InitFollow();
        FadeScene::FadeFromWhite();
        self->m_isFollow = true;
    });
}

void CamereaTest::SeedShowAudio() {
    // The list is a public field a scene may shorten or empty: draw only from what it holds.
    if (itemSounds.empty()) return;
    // The upper end is excluded: three sounds give an index of 0, 1 or 2.
    const int count = static_cast<int>(itemSounds.size());
    App::Audio()->Play(itemSounds[static_cast<std::size_t>(engine::Random::RangeExclusive(0, count))], false,
                       1, 1);
}

void CamereaTest::AdjustForAspect(float screenAspect) {
    // 1920 x 1080 gives 1.78 and takes the larger shift, 1280 x 800 gives 1.6 and does not.
    if (screenAspect > 1.7f) UpDis = 3;
}

// Finds the point to follow and the first offset. For a car the offset is ready on return; for a
// plane it is settled at the end of PlaneIntro, once the camera has left its look at the field.
void CamereaTest::InitFollow() {
    planeTween = GetComponent<engine::TweenPosition>();
    Targets.Reset();
    auto& cam = transform();
    if (targettype == TargetType::Plane) {
        if (planeTween) cam.SetPosition(planeTween->from);
        if (auto* plane = engine::GameObject::FindWithTag("Plane"))
            if (auto* t = plane->transform().Find("CameraTarget")) Targets = &t->gameObject();
        // Play is used here to get hold of the two sources. They are stopped at once and kept, so
        // that PlaneCameraMove can start the low loop and silence both later.
        highSpeedSource = App::Audio()->Play("airplane_highspeed_loop", true, 1, 1);
        lowSpeedSource = App::Audio()->Play("airplane_lowspeed_loop", true, 1, 1);
        if (highSpeedSource) highSpeedSource->Stop();
        if (lowSpeedSource) lowSpeedSource->Stop();
        StartRoutine("PlaneIntro", PlaneIntro());
    } else {
        if (auto* car = engine::GameObject::FindWithTag("Car"))
            if (auto* t = car->transform().Find("CameraTarget")) Targets = &t->gameObject();
        if (Targets) {
            follow = {0, 0, -10};
        } else if (CarController::_instance) {
            // No target point on the vehicle: line up with the vehicle itself and keep the offset of then.
            engine::Vec3 car = CarController::_instance->transform().position();
            // Taking over the vehicle's x first makes the offset's x zero. With the camera at (0,
            // 3, -10) and the vehicle at (5, 1, 0), the camera goes to (5, 3, -10) and follow
            // becomes (0, 2, -10).
            cam.SetPosition(engine::Vec3(car.x, cam.position().y, cam.position().z));
            follow = cam.position() - car;
        }
    }
    if (!musicClips.empty())
        App::Audio()->Play(musicClips[static_cast<std::size_t>(
                               engine::Random::RangeExclusive(0, static_cast<int>(musicClips.size())))],
                           true, 0.2f, 1);
}

// Runs beside the physics steps and late passes, since m_isFollow is set as soon as InitFollow
// returns. Without TA both fade waits are zero and only the cut from one view to the other is
// left.
engine::Routine CamereaTest::PlaneIntro() {
    co_await engine::Seconds{2};
    const float fade = TA ? TA->duration : 0;
    if (TA) TA->PlayForward();
    co_await engine::Seconds{fade};
    // The jump falls between the two halves of the fade, when the white picture hides it.
    if (planeTween) transform().SetPosition(planeTween->to);
    if (TA) TA->PlayReverse();
    co_await engine::Seconds{fade};
    // Has to follow the jump: the offset is measured from the camera's final place, and the late
    // pass would otherwise pull the camera back to the old view.
    if (Targets) follow = transform().position() - Targets->transform().position();
    if (auto* plane = ExPlaneParent::_instance.get()) {
        // Makes PlaneZoom choose Follow from the next step on, so it is set only after follow is
        // known.
        plane->planeState = PlaneState::PlaneIdel;
        engine::Vec3 at = transform().position();
        // Projects the point straight ahead of the camera at z 0, which gives the plane the screen
        // x, in pixels, of the view's centre.
        at.z = 0;
        if (auto* c = GetComponent<engine::Camera>()) plane->CenterPosx = c->WorldToScreenPoint(at).x;
    }
}

void CamereaTest::FixedUpdate() {
    if (m_isFollow) Zoom(engine::Time::fixedDeltaTime());
}

void CamereaTest::Zoom(float dt) {
    if (targettype == TargetType::Car)
        CarZoom(dt);
    else
        PlaneZoom(dt);
}

// Idel and DrafCar count as standing. In other states the goal is the far depth and the timer
// starts again, so the camera moves in only after one unbroken second of standing. Until that
// second is over the goal equals the present depth and the zoom rests.
void CamereaTest::CarZoom(float dt) {
    auto* car = CarController::_instance.get();
    if (!car) return;
    float goal = follow.z;
    if (car->carstate != CarState::Idel && car->carstate != CarState::DrafCar) {
        goal = -10;
        idleTimer_ = 0;
    } else {
        idleTimer_ += dt;
        // Destroyed objects must leave the list first, or a dead entry would block the zoom for
        // good.
        std::erase_if(DontMoveGameObject, [](const auto& g) { return !g; });
        if (!DontMoveGameObject.empty()) {
            goal = -10;
            idleTimer_ = 0;
        } else if (idleTimer_ >= 1) {
            // With Smooth 2 and a step of 0.02 the factor is 0.04, so the first step takes the
            // depth from -10 to -9.88 and later ones are ever smaller.
            goal = -7;
        }
    }
    // The depth eases toward its goal; x and y of the offset stay.
    follow.z = engine::Lerp(follow.z, goal, engine::Clamp01(Smooth * dt));
}

void CamereaTest::PlaneZoom(float dt) {
    auto* plane = ExPlaneParent::_instance.get();
    if (!plane) return;
    float goal = follow.z;
    // Chosen afresh at each step. States that leave it at Hold still ease follow.z, but outside
    // LimitHight the change shows only when a later state moves the camera again.
    planeFrame_ = PlaneFrame::Hold;
    switch (plane->planeState) {
        case PlaneState::PlaneIdel:
            goal = -10;
            planeFrame_ = PlaneFrame::Follow;
            break;
        case PlaneState::HighFly:
            goal = -20;
            break;
        case PlaneState::MiddleFly:
            goal = -14;
            break;
        case PlaneState::WatchPaste:
            return;
        case PlaneState::Landing:
            // Set before the call because PlaneCameraMove chooses by this mode; a landing
            // overrides whatever mode the plane was in.
            plane->planeCamrea = ExPlaneParent::PlaneCameraMode::Loading;
            PlaneCameraMove(*plane, dt);
            return;
        case PlaneState::controller:
            // Here the mode is left as it is, so the plane's own code can steer the framing.
            PlaneCameraMove(*plane, dt);
            return;
        case PlaneState::Stop:
            plane->planeCamrea = ExPlaneParent::PlaneCameraMode::Stop;
            return;
        case PlaneState::Uping:
            planeFrame_ = PlaneFrame::Follow;
            goal = -12;
            break;
        case PlaneState::LowFly:
            goal = -12;
            break;
    }
    follow.z = engine::Lerp(follow.z, goal, engine::Clamp01(Smooth * dt));
}

void CamereaTest::PlaneCameraMove(ExPlaneParent& plane, float dt) {
    using Mode = ExPlaneParent::PlaneCameraMode;
    engine::Vec3 goal = follow;
    // A shift eases toward its goal and snaps onto it from within 0.05.
    auto toward = [&](float target) {
        // A lerp by a share of the gap comes near its target without landing on it, hence the
        // snap.
        planeShift = engine::Lerp(planeShift, target, engine::Clamp01(PlaneSmooth * dt));
        if (std::abs(planeShift - target) <= 0.05f) planeShift = target;
    };
    switch (plane.planeCamrea) {
        case Mode::Uping:
            // Runs at an even speed, unlike toward. At PlaneSmooth 2 and a step of 0.02 it loses
            // 0.04 per step, so going from 5 to -1.5 takes 163 steps, a little over three seconds.
            planeShift = std::max(planeShift - PlaneSmooth * dt, -UpDis);
            goal.z = -12;
            break;
        case Mode::Normal:
            // The switch is not set back, so a later return to Normal leaves the loops as they
            // are. The isPlaying test keeps a running loop from starting over.
            if (!normalSoundDone_) {
                normalSoundDone_ = true;
                if (highSpeedSource) highSpeedSource->Stop();
                if (lowSpeedSource && !lowSpeedSource->isPlaying()) lowSpeedSource->Play();
            }
            toward(2);
            goal.z = -10;
            break;
        case Mode::addSpeed: {
            planeShift = std::min(planeShift + PlaneSmooth * dt, 5.f);
            auto* flying = dynamic_cast<ExPlane*>(&plane);
            // std::min stops at exactly 5, so the test can succeed. If speed is still being added
            // at full shift, the mode passes to Uping and the shift swings back. The cast is
            // needed to reach AddSpeedForce; a plane of another type stays in this mode.
            if (planeShift >= 5 && flying && flying->AddSpeedForce > 0) plane.planeCamrea = Mode::Uping;
            goal.z = -10;
            break;
        }
        case Mode::Loading:
            if (!loadingSoundDone_) {
                loadingSoundDone_ = true;
                if (highSpeedSource) highSpeedSource->Stop();
                if (lowSpeedSource) lowSpeedSource->Stop();
            }
            toward(0);
            // Only landing changes the x of the goal; it brings the camera level with the target
            // again.
            goal.x = 0;
            goal.z = -10;
            break;
        case Mode::Stop:
            break;
    }
    // A fifth of the usual rate: 0.008 per step with Smooth 2 and a step of 0.02. In mode Stop the
    // goal equals follow, so nothing moves.
    follow = engine::Vec3::Lerp(follow, goal, engine::Clamp01(Smooth * 0.2f * dt));
    planeFrame_ = PlaneFrame::Shifted;
}

void CamereaTest::LateUpdate() {
    if (!m_isFollow) return;
    if (targettype == TargetType::Plane) {
        PlaneLate();
        return;
    }
    auto* car = CarController::_instance.get();
    engine::Vec3 target;
    // The target point wins over the vehicle's own position. With neither, the camera and IsBeLeft
    // stay as they were.
    if (Targets)
        target = Targets->transform().position();
    else if (car)
        target = car->transform().position();
    else
        return;
    engine::Vec3 pos = target + follow;
    // The two types differ only exactly on the limit: with leftPos 0 and pos.x 0, LimitHight
    // reports the edge and normal does not. The position is the same in both.
    bool atLeft = cameraType == CameraType::LimitHight ? pos.x <= leftPos : pos.x < leftPos;
    if (atLeft) pos.x = leftPos;
    if (cameraType == CameraType::LimitHight && pos.y >= Hight) pos.y = Hight;
    // Feeds back into driving: CarController weakens the leftward drive and splits the screen at
    // the vehicle instead of the middle while this is true.
    if (car) car->IsBeLeft = atLeft;
    transform().SetPosition(pos);
}

void CamereaTest::PlaneLate() {
    if (!Targets) return;
    const engine::Vec3 target = Targets->transform().position();
    // This type ignores planeFrame_ and planeShift: the camera follows in every state and is only
    // held at the limits.
    if (cameraType == CameraType::LimitHight) {
        engine::Vec3 pos = target + follow;
        if (pos.x <= leftPos) pos.x = leftPos;
        if (pos.y >= Hight) pos.y = Hight;
        transform().SetPosition(pos);
        return;
    }
    // Hold matches neither branch, so the camera stays put while the plane flies on. The shift is
    // subtracted: a target at x 30 with follow.x 0 and a shift of 5 puts the camera at 25, and the
    // plane right of the centre.
    if (planeFrame_ == PlaneFrame::Follow)
        transform().SetPosition(target + follow);
    else if (planeFrame_ == PlaneFrame::Shifted)
        transform().SetPosition(target + follow - engine::Vec3(planeShift, 0, 0));
}

std::string CamereaTest::GetDataFolder() {
    return engine::Application::dataPath().string();
}

// Reading can also write: a missing or short file is completed on disk. Two lines become four,
// while lines beyond the fourth are kept.
std::vector<std::string> CamereaTest::ReadPaddedLines() {
    auto path = std::filesystem::path(GetDataFolder()) / kFileName;
    auto lines = engine::Files::ReadLines(path);
    // Must be worked out before the fill, after which the list is no longer short.
    bool fix = !engine::Files::Exists(path) || lines.size() < kFields;
    // A missing or short file is filled up with waste land so every field has its line.
    while (lines.size() < kFields)
        lines.push_back("Waste");
    if (fix) {
        std::string text;
        // Line breaks go between lines only, so the text does not end with one.
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\n" : "") + lines[i];
        engine::Files::WriteAtomic(path, text);
    }
    return lines;
}

std::string CamereaTest::ReadLandStateFile() {
    auto lines = ReadPaddedLines();
    // Lines are counted from 1. A number outside the file's fields reads as Waste instead of
    // indexing past the list.
    if (LineNUmber < 1 || LineNUmber > kFields) return "Waste";
    return lines[static_cast<std::size_t>(LineNUmber - 1)];
}

void CamereaTest::AdvanceLandStateInFile() {
    auto state = LandStateFromWord(ReadLandStateFile());
    // A word that is no land state is replaced by Waste and not advanced, so a damaged line starts
    // its cycle again.
    WriteLandStateFile(LandStateWord(state ? NextLandState(*state) : LandState::Waste));
}

void CamereaTest::WriteLandStateFile(const std::string& word) {
    // The whole file is rewritten, so the other fields' lines are read first and carried over
    // unchanged.
    auto lines = ReadPaddedLines();
    if (LineNUmber < 1 || LineNUmber > kFields) return;
    lines[static_cast<std::size_t>(LineNUmber - 1)] = word;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    engine::Files::WriteAtomic(std::filesystem::path(GetDataFolder()) / kFileName, text);
}
