#include "field/CamereaTest.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"
#include "field/CarController.hpp"
#include "field/SceneData.hpp"

namespace {
constexpr int kFields = 4;
constexpr const char* kFileName = "LandState.txt";
}  // namespace

void CamereaTest::Awake() {
    _instance = this;
    m_isFollow = false;
    LoadLandState();
}

void CamereaTest::OnDestroy() {
    if (_instance == this) _instance.Reset();
}

void CamereaTest::LoadLandState() {
    std::string word;
    if (auto* data = GetComponent<SceneData>()) word = data->GetLandState(LineNUmber);
    landState_ = LandStateFromWord(word).value_or(LandState::Waste);
    if (landState_ == LandState::Pesticide) targettype = TargetType::Plane;
    if (landState_ == LandState::harvest && StartTs) {
        auto& t = StartTs->transform();
        t.SetPosition(t.position() - engine::Vec3(0, 0.3f, 0));
    }
}

void CamereaTest::AdjustForAspect(float screenAspect) {
    if (screenAspect > 1.7f) UpDis = 3;
}

void CamereaTest::InitFollow() {
    if (targettype != TargetType::Car) return;
    Targets.Reset();
    if (auto* car = engine::GameObject::FindWithTag("Car"))
        if (auto* t = car->transform().Find("CameraTarget")) Targets = &t->gameObject();
    auto& cam = transform();
    if (Targets) {
        follow = {0, 0, -10};
    } else if (CarController::_instance) {
        // No target point on the vehicle: line up with the vehicle itself and keep the offset of then.
        engine::Vec3 car = CarController::_instance->transform().position();
        cam.SetPosition(engine::Vec3(car.x, cam.position().y, cam.position().z));
        follow = cam.position() - car;
    }
}

void CamereaTest::FixedUpdate() {
    if (m_isFollow) Zoom(engine::Time::fixedDeltaTime());
}

void CamereaTest::Zoom(float dt) {
    if (targettype != TargetType::Car) return;
    auto* car = CarController::_instance.get();
    if (!car) return;
    float goal = follow.z;
    if (car->carstate != CarState::Idel && car->carstate != CarState::DrafCar) {
        goal = -10;
        idleTimer_ = 0;
    } else {
        idleTimer_ += dt;
        std::erase_if(DontMoveGameObject, [](const auto& g) { return !g; });
        if (!DontMoveGameObject.empty()) {
            goal = -10;
            idleTimer_ = 0;
        } else if (idleTimer_ >= 1) {
            goal = -7;
        }
    }
    // The depth eases toward its goal; x and y of the offset stay.
    follow.z = engine::Lerp(follow.z, goal, engine::Clamp01(Smooth * dt));
}

void CamereaTest::LateUpdate() {
    if (!m_isFollow || targettype != TargetType::Car) return;
    auto* car = CarController::_instance.get();
    engine::Vec3 target;
    if (Targets)
        target = Targets->transform().position();
    else if (car)
        target = car->transform().position();
    else
        return;
    engine::Vec3 pos = target + follow;
    bool atLeft = cameraType == CameraType::LimitHight ? pos.x <= leftPos : pos.x < leftPos;
    if (atLeft) pos.x = leftPos;
    if (cameraType == CameraType::LimitHight && pos.y >= Hight) pos.y = Hight;
    if (car) car->IsBeLeft = atLeft;
    transform().SetPosition(pos);
}

std::string CamereaTest::GetDataFolder() {
    return engine::Application::dataPath().string();
}

std::vector<std::string> CamereaTest::ReadPaddedLines() {
    auto path = std::filesystem::path(GetDataFolder()) / kFileName;
    auto lines = engine::Files::ReadLines(path);
    bool fix = !engine::Files::Exists(path) || lines.size() < kFields;
    // A missing or short file is filled up with waste land so every field has its line.
    while (lines.size() < kFields)
        lines.push_back("Waste");
    if (fix) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\n" : "") + lines[i];
        engine::Files::WriteAtomic(path, text);
    }
    return lines;
}

std::string CamereaTest::ReadLandStateFile() {
    auto lines = ReadPaddedLines();
    if (LineNUmber < 1 || LineNUmber > kFields) return "Waste";
    return lines[static_cast<std::size_t>(LineNUmber - 1)];
}

void CamereaTest::AdvanceLandStateInFile() {
    auto state = LandStateFromWord(ReadLandStateFile());
    WriteLandStateFile(LandStateWord(state ? NextLandState(*state) : LandState::Waste));
}

void CamereaTest::WriteLandStateFile(const std::string& word) {
    auto lines = ReadPaddedLines();
    if (LineNUmber < 1 || LineNUmber > kFields) return;
    lines[static_cast<std::size_t>(LineNUmber - 1)] = word;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    engine::Files::WriteAtomic(std::filesystem::path(GetDataFolder()) / kFileName, text);
}
