/*
 * Restores a field when its scene starts and closes the run when the car reaches this trigger.
 * Start spawns ground and crops from the land state in App::Data() and the names in SceneData. At
 * the end, Decide turns the state and record mode into an Outcome, and EndField carries it out: it
 * starts a victory routine, records the progress and blocks a second ending. The routine finally
 * loads the selection scene.
 */
#include "field/SoilParentPosRecord.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLevel.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/render/Camera.hpp"
#include "field/CamereaTest.hpp"
#include "field/CarController.hpp"
#include "field/Collider2DEvent.hpp"
#include "field/DriverAnimation.hpp"
#include "field/SceneData.hpp"

namespace {
// Prefers the record on the main camera and falls back to any SceneData in the scene; callers
// still have to allow for null.
SceneData* FieldData() {
    if (auto* cam = engine::Camera::main())
        if (auto* d = cam->GetComponent<SceneData>()) return d;
    return engine::GameObject::FindObjectOfType<SceneData>();
}
}  // namespace

// Touches no object or setting, so the rules of progress can be read and changed in one place.
// Text mode replaces the stored word with a step in the file for sowing and harvest; ploughing
// stores "Already" in both modes.
SoilParentPosRecord::Outcome SoilParentPosRecord::Decide(LandState state, RecordMode mode) {
    Outcome o;
    const bool text = mode == RecordMode::Text;
    switch (state) {
        case LandState::Waste:
            o.victory = Victory::Plough;
            o.storeState = "Already";
            o.saveLandName = true;
            break;
        case LandState::Already:
            o.victory = Victory::Sowing;
            o.advanceFile = text;
            if (!text) o.storeState = "Pesticide";
            break;
        case LandState::harvest:
            o.victory = Victory::Harvest;
            o.advanceFile = text;
            if (!text) o.storeState = "Waste";
            break;
        case LandState::Pesticide:
            break;  // the plane stores its own end
    }
    return o;
}

// The names must match ToolName exactly. The results carry no field digit, unlike defaults such as
// "OrangeSoilLand1", which is fine because SpawnLand only looks for the colour word. An unknown
// tool gives "", and the caller then keeps the old land name.
std::string SoilParentPosRecord::LandNameForTool(const std::string& toolName) {
    if (toolName == "犁工具1") return "RedSoilLand";
    if (toolName == "犁工具2") return "PurpleSoilLand";
    if (toolName == "犁工具3") return "BlueSoilLand";
    if (toolName == "犁工具4") return "GreenSoilLand";
    if (toolName == "犁工具5") return "OrangeSoilLand";
    return "";
}

int SoilParentPosRecord::FieldNumber() const {
    if (SceneNumber == "1") return 1;
    if (SceneNumber == "2") return 2;
    if (SceneNumber == "3") return 3;
    if (SceneNumber == "4") return 4;
    // Zero lies outside SceneData's range of 1 to 4, so reads give "" and writes are dropped.
    return 0;
}

void SoilParentPosRecord::Start() {
    RestoreLand();
    if (_PlaneLandPoint) {
        Collider2DEvent::Get(*_PlaneLandPoint)
            .Event_TriggerStay2D.Add(*this, [](engine::GameObject&, engine::Collider2D& c) {
                // The handler runs for as long as a collider stays inside, so it filters by tag
                // first. The body it changes sits on the parent of the tagged collider, not on the
                // collider's own object.
                if (!c.gameObject().CompareTag("Star")) return;
                if (auto* parent = c.transform().parent())
                    if (auto* body = parent->gameObject().GetComponent<engine::Rigidbody2D>())
                        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            });
    }
}

// Goes by the state in App::Data(), not by the word in SceneData. Waste land needs nothing
// spawned.
void SoilParentPosRecord::RestoreLand() {
    switch (App::Data()->landState) {
        case LandState::Waste:
            break;
        case LandState::Already:
            if (GroundFill) GroundFill->SetActive(true);
            SpawnLand();
            break;
        case LandState::Pesticide:
            SpawnPesticideCrops();
            SpawnLand();
            if (!Starts.empty()) engine::Templates::Instantiate(Starts);
            break;
        case LandState::harvest:
            // The shift of 5 units to the left is relative to the position set in the scene, so
            // this must run only once per load.
            transform().SetPosition(transform().position() - engine::Vec3(5, 0, 0));
            SpawnLand();
            SpawnHarvestCrops();
            for (auto& g : harvestLand)
                if (g) g->SetActive(true);
            if (GroundFill) GroundFill->SetActive(true);
            break;
    }
}

void SoilParentPosRecord::SpawnLand() {
    auto* data = FieldData();
    if (!data) return;
    const std::string land = data->GetLandName(FieldNumber());
    const std::pair<const char*, const std::string*> byColour[] = {
        {"Red", &RedLand},       {"Purple", &PurpleSoilLand}, {"Blue", &BlueLand},
        {"Orange", &OrangeLand}, {"Green", &GreenLand},
    };
    // Searches for the colour inside the land name: "RedSoilLand" picks RedLand. The first match
    // ends the search even if its template is empty, and a name without a known colour spawns
    // nothing.
    for (auto& [colour, templ] : byColour)
        if (land.find(colour) != std::string::npos) {
            if (!templ->empty()) engine::Templates::Instantiate(*templ);
            return;
        }
}

void SoilParentPosRecord::SpawnPesticideCrops() {
    auto* data = FieldData();
    if (!data) return;
    const std::string seed = data->GetSeedName(FieldNumber());
    // Needs the whole object name to equal the seed; every entry that matches is spawned.
    for (auto& t : PasteicLand)
        if (TemplateObjectName(t) == seed) engine::Templates::Instantiate(t);
}

void SoilParentPosRecord::SpawnHarvestCrops() {
    auto* data = FieldData();
    if (!data) return;
    const std::string seed = data->GetSeedName(FieldNumber());
    // Here the seed need only occur in the object name, so "Corn" would also match "Corn2". The
    // empty check is essential, because find("") succeeds at position 0 and would spawn the whole
    // table.
    for (auto& t : HarvestLand)
        if (!seed.empty() && TemplateObjectName(t).find(seed) != std::string::npos)
            engine::Templates::Instantiate(t);
}

void SoilParentPosRecord::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& obj = other.gameObject();
    if (obj.CompareTag("Star")) {
        // Stops the camera from following, while the heavy drag below slows the body on the
        // parent.
        if (auto* cam = _cameraTest.get()) cam->m_isFollow = false;
        if (auto* parent = obj.transform().parent())
            if (auto* body = parent->gameObject().GetComponent<engine::Rigidbody2D>()) body->SetDrag(100);
    }
    // A car may enter more than once; ended keeps a finished field from starting a second victory
    // routine and scene load.
    if (obj.CompareTag("Car") && !ended) EndField();
}

void SoilParentPosRecord::EndField() {
    if (auto* bg = engine::GameObject::Find("BG"))
        if (auto* c = bg->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    auto* car = CarController::_instance.get();
    if (car) car->StopCar();
    App::Audio()->Play("tractor_off", false, 1, 1);
    App::Audio()->Play("end_cheers", false, 1, 1);
    // Storing the new word below goes to SceneData and leaves this state as it is, so the outcome
    // rests on the state the run was played in.
    const LandState state = App::Data()->landState;
    const Outcome o = Decide(state, recoremodel);
    switch (o.victory) {
        case Victory::Plough:
            // The two waits add up to 6.1 s before the scene changes, against 4.7 s for sowing and
            // 4.5 s for harvest.
            StartRoutine("Victory", VictoryRoutine(LiDiVictory, {0, 0.25f, 10}, 4, 2.1f));
            break;
        case Victory::Sowing:
            if (car) car->StopCar();
            StartRoutine("Victory", VictoryRoutine(Cultivate, {0, 0, 10}, 2.7f, 2));
            break;
        case Victory::Harvest:
            StartRoutine("Victory", VictoryRoutine(GetVictory, {0, 0, 10}, 2.5f, 2));
            break;
        case Victory::None:
            break;
    }
    // The victory routine is already under way, but its waits leave these writes to finish long
    // before the selection scene loads.
    if (o.saveLandName) SaveLandNameByTool();
    if (!o.storeState.empty()) StoreLandState(o.storeState);
    // In text mode this takes the place of storeState, which Decide leaves empty for sowing and
    // harvest.
    if (o.advanceFile && _cameraTest) _cameraTest->AdvanceLandStateInFile();
    // Pesticide land has no victory here and so does not count as ended.
    if (o.victory != Victory::None) ended = true;
    if (auto* d = DriverAnimation::_instance.get()) d->BeHappy();
}

void SoilParentPosRecord::StoreLandState(const std::string& word) {
    if (auto* data = FieldData()) data->SetLandState(FieldNumber(), word);
}

void SoilParentPosRecord::SaveLandName(const std::string& name) {
    if (auto* data = FieldData()) data->SetLandName(FieldNumber(), name);
}

void SoilParentPosRecord::SaveLandNameByTool() {
    // The tool used for ploughing decides the soil colour that SpawnLand shows on later visits.
    std::string land = LandNameForTool(App::Data()->ToolName);
    if (!land.empty()) SaveLandName(land);
}

// Takes the template name and offset by value, so that the coroutine keeps its own copies across
// the waits.
engine::Routine SoilParentPosRecord::VictoryRoutine(std::string templ, engine::Vec3 local, float firstWait,
                                                    float secondWait) {
    if (auto* obj = templ.empty() ? nullptr : engine::Templates::Instantiate(templ, engine::Vec3{})) {
        // Attached to the camera first and placed afterwards, so that the offset is measured from
        // the camera. Without a camera the same numbers apply with no parent.
        if (auto* cam = engine::Camera::main()) obj->transform().SetParent(&cam->transform(), true);
        obj->transform().SetLocalPosition(local);
    }
    co_await engine::Seconds{firstWait};
    co_await engine::Seconds{secondWait};
    // Logged after both waits, so a run left before then is not counted. A missing template skips
    // only the display, and the scene still changes.
    engine::Analytics::LogEvent(_ExpName);
    App::Level()->LoadLevel("selectscene", 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}
