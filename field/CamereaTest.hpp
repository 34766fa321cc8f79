#pragma once
#include <string>
#include <vector>

#include "app/MgrData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class AudioSource;
class TweenAlpha;
class TweenPosition;
}  // namespace engine
class ExPlaneParent;

// The farm scene's boot and camera. When created it reads the field's stored land state, and once the
// spawned vehicle stands it follows it, zooming in (by depth) on a vehicle that stands still. It also
// keeps LandState.txt, a second, file-based record of the four fields' land states.
//
// On a field to spray it runs the plane's camera: an introduction (a look at the field, a white fade
// onto the plane), then it follows the plane on its runway, and in flight frames it by the plane's
// camera mode with a sideways shift. Offsets and shifts ease toward their goals by a fixed share of
// the remaining gap per physics step (rate x step, as a lerp factor); the position itself is written
// once per frame in the late pass, after the frame's physics steps, so it never judders between them.
class CamereaTest : public engine::Component {
public:
    enum class CameraType { normal = 0, LimitHight = 1 };
    enum class TargetType { Car = 0, Plane = 1 };

    static inline engine::Ref<CamereaTest> _instance;

    // Where the vehicle is spawned.
    engine::Ref<engine::GameObject> StartTs;
    // The field (1 to 4) of this scene.
    int LineNUmber = 1;
    CameraType cameraType = CameraType::normal;
    TargetType targettype = TargetType::Car;
    // The camera's left limit (world x) and, with LimitHight, its height limit.
    float leftPos = 0;
    float Hight = 15.2f;
    // The followed point ("CameraTarget" under the vehicle).
    engine::Ref<engine::GameObject> Targets;
    // Speed of offset (zoom) changes, per physics step.
    float Smooth = 2;
    // The plane camera's largest upward shift; 3 on screens wider than 1.7.
    float UpDis = 1.5f;
    // Camera position minus target position; its z is the zoom depth.
    engine::Vec3 follow{};
    bool m_isFollow = false;
    // Shown under the camera when the plane has finished its field.
    engine::Ref<engine::GameObject> PastVictoryGm;
    // The plane camera's sideways shift and the speed it changes at.
    float planeShift = 0;
    float PlaneSmooth = 2;
    // The plane's ceiling (world y) on this field.
    float MaxHight = 50;
    // The plane introduction's fade (a white picture in front of the camera) and the camera's own
    // position tween: from its start the introduction looks at the field, at its end at the plane.
    engine::Ref<engine::TweenAlpha> TA;
    engine::Ref<engine::TweenPosition> planeTween;
    // The plane's engine loops.
    engine::Ref<engine::AudioSource> highSpeedSource, lowSpeedSource;
    // Objects (visible animals) that keep the camera from zooming in on an idle car.
    std::vector<engine::Ref<engine::GameObject>> DontMoveGameObject;

    Weather wheater = Weather::Sun;
    // Weather decorations switched on and off.
    engine::Ref<engine::GameObject> WindGm, SunGm, RainGm, Rian;
    // The weather's cloud sets (templates), instantiated at boot.
    std::string SunCloud, WindCloud, RainCloud;
    std::vector<std::string> musicClips{"loop11_8bit-pogo", "loop12_8bit-pogo"};
    std::vector<std::string> itemSounds{"item_appear_1", "item_appear_2", "item_appear_3"};

    // Boot steps.
    void LoadLandState();
    void ApplyWeather();
    void SpawnVehicle();
    void AdjustForAspect(float screenAspect);
    void InitFollow();
    // Plays one of the item sounds (bound to animation events).
    void SeedShowAudio();

    // The file record in the data folder: "LandState.txt", one land-state word per field and line.
    std::string ReadLandStateFile();
    void AdvanceLandStateInFile();
    void WriteLandStateFile(const std::string& word);
    static std::string GetDataFolder();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Zoom(float dt);
    void CarZoom(float dt);
    void PlaneZoom(float dt);
    void PlaneCameraMove(ExPlaneParent& plane, float dt);
    void PlaneLate();
    engine::Routine PlaneIntro();
    // Where the late pass puts the plane camera.
    enum class PlaneFrame { Hold, Follow, Shifted };
    PlaneFrame planeFrame_ = PlaneFrame::Hold;
    // The one-time sound switches of the modes Normal and Loading.
    bool normalSoundDone_ = false, loadingSoundDone_ = false;
    std::vector<std::string> ReadPaddedLines();
    float idleTimer_ = 0;
};
