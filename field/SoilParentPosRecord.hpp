#pragma once
#include <string>
#include <vector>

#include "app/MgrData.hpp"
#include "engine/core/Component.hpp"

class CamereaTest;

// Where a field's record goes at its end: the settings store, or (for the sowing and harvest
// advances) LandState.txt.
enum class RecordMode { Settings = 0, Text = 1 };

// The end of a farm field. At scene start it rebuilds the field's look for the stored land state; when
// the vehicle reaches it, it stops the vehicle, cheers, stores the field's next land state (and after
// ploughing the new land name), shows the victory in front of the camera and returns to the land
// selection screen.
class SoilParentPosRecord : public engine::Component {
public:
    RecordMode recoremodel = RecordMode::Text;
    // The field, "1" to "4".
    std::string SceneNumber = "1";
    // Analytics event sent at the end.
    std::string _ExpName;
    engine::Ref<CamereaTest> _cameraTest;
    // Victory templates after ploughing, sowing and harvest.
    std::string LiDiVictory, Cultivate, GetVictory;
    bool ended = false;
    // Objects shown on harvest land.
    std::vector<engine::Ref<engine::GameObject>> harvestLand;
    // Stars instantiated on land to be sprayed.
    std::string Starts;
    // Ground fill shown on sown and harvest land.
    engine::Ref<engine::GameObject> GroundFill;
    // Ploughed land by colour.
    std::string RedLand, BlueLand, PurpleSoilLand, OrangeLand, GreenLand;
    // The plane's landing point trigger.
    engine::Ref<engine::GameObject> _PlaneLandPoint;
    // Crop land for spraying (named after seeds) and for harvest (a name contains the seed name).
    std::vector<std::string> PasteicLand;
    std::vector<std::string> HarvestLand;

    enum class Victory { None, Plough, Sowing, Harvest };
    // What ending the field does for a land state and record mode.
    struct Outcome {
        Victory victory = Victory::None;
        std::string storeState;  // "" stores no state
        bool advanceFile = false;
        bool saveLandName = false;
    };
    static Outcome Decide(LandState state, RecordMode mode);
    // The land name a plough tool leaves ("" for any other tool).
    static std::string LandNameForTool(const std::string& toolName);

    void SaveLandNameByTool();
    void SaveLandName(const std::string& name);
    void SpawnLand();
    void SpawnPesticideCrops();
    void SpawnHarvestCrops();
    void RestoreLand();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    void EndField();
    void StoreLandState(const std::string& word);
    engine::Routine VictoryRoutine(std::string templ, engine::Vec3 local, float firstWait, float secondWait);
    int FieldNumber() const;
};
