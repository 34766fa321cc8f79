#pragma once
#include <string>
#include <vector>

#include "app/MgrData.hpp"
#include "engine/Core.hpp"

class SceneData;

// One field card of the land selection screen: shows the field's stored land state and its crop.
class SeleceLandState : public engine::Component {
public:
    engine::Ref<engine::GameObject> Waste, Already, Pesticide, harvest;  // the four land-state pictures
    std::vector<engine::Ref<engine::GameObject>> PesticidePlant;  // spraying-state crops, named after seeds
    std::vector<engine::Ref<engine::GameObject>> harvestPlant;    // harvest-state crops, named after seeds
    int LineNumber = 1;                                           // the field, 1 to 4
    LandState landstate = LandState::Waste;
    engine::Ref<SceneData> sceneData;  // the land record on the main camera

    void ShowLandState();
    void ShowPesticideCrop();
    void ShowHarvestCrop();

    // The file record LandState.txt (not used by the screen itself).
    static std::string GetDataFolder();
    std::string ReadLandStateFile() const;
    void ShowLandStateFromFile();

protected:
    void Start() override;

private:
    std::string FieldLandState() const;
    std::string FieldSeedName() const;
    // Sets landstate and the four pictures from a state word; false for an unknown word.
    bool ApplyWord(const std::string& word);
};
