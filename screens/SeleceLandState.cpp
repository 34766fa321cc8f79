/*
 * Turns a field's stored state word into the card's picture, its landstate value and, for the two
 * states with plants, its crop. LineNumber picks the field and SceneData on the main camera
 * supplies the word and the seed name. ApplyWord is the single place where a word becomes a state,
 * shared by the normal path and the one that reads LandState.txt.
 */
#include "screens/SeleceLandState.hpp"

#include "engine/Render.hpp"
#include "engine/io/Files.hpp"
#include "engine/platform/Application.hpp"
#include "field/SceneData.hpp"

void SeleceLandState::Start() {
    if (engine::Camera* cam = engine::Camera::main()) sceneData = cam->GetComponent<SceneData>();
    ShowLandState();
}

std::string SeleceLandState::FieldLandState() const {
    // No land record gives an empty word, which ApplyWord rejects, so the card keeps its present
    // look.
    if (!sceneData) return {};
    switch (LineNumber) {
        case 1:
            return sceneData->GetScene1LandState();
        case 2:
            return sceneData->GetScene2LandState();
        case 3:
            return sceneData->GetScene3LandState();
        case 4:
            return sceneData->GetScene4LandState();
        default:
            return {};
    }
}

std::string SeleceLandState::FieldSeedName() const {
    if (!sceneData) return {};
    switch (LineNumber) {
        case 1:
            return sceneData->GetScene1SeedName();
        case 2:
            return sceneData->GetScene2SeedName();
        case 3:
            return sceneData->GetScene3SeedName();
        case 4:
            return sceneData->GetScene4SeedName();
        default:
            return {};
    }
}

// The match is exact and case-sensitive: "harvest" is lower case, the other three words are
// capitalised. For "Already", landstate becomes Already, that picture is switched on and the other
// three off. An unknown word changes nothing.
bool SeleceLandState::ApplyWord(const std::string& word) {
    struct Row {
        const char* word;
        LandState state;
    };
    static constexpr Row kRows[] = {{"Waste", LandState::Waste},
                                    {"Already", LandState::Already},
                                    {"Pesticide", LandState::Pesticide},
                                    {"harvest", LandState::harvest}};
    for (const Row& row : kRows) {
        if (word != row.word) continue;
        landstate = row.state;
        auto show = [&](engine::Ref<engine::GameObject>& pic, LandState s) {
            if (pic) pic->SetActive(s == row.state);
        };
        show(Waste, LandState::Waste);
        show(Already, LandState::Already);
        show(Pesticide, LandState::Pesticide);
        show(harvest, LandState::harvest);
        return true;
    }
    return false;
}

void SeleceLandState::ShowLandState() {
    // Stops on an unknown word, so no crop is shown from a stale landstate.
    if (!ApplyWord(FieldLandState())) return;
    if (landstate == LandState::Pesticide) ShowPesticideCrop();
    if (landstate == LandState::harvest) ShowHarvestCrop();
}

void SeleceLandState::ShowPesticideCrop() {
    const std::string seed = FieldSeedName();
    // Only switches the matching plant on; the others keep the state they had, whereas
    // ShowHarvestCrop also switches the others off.
    for (auto& plant : PesticidePlant)
        if (plant && plant->name() == seed) plant->SetActive(true);
}

void SeleceLandState::ShowHarvestCrop() {
    const std::string seed = FieldSeedName();
    for (auto& plant : harvestPlant)
        if (plant) plant->SetActive(plant->name() == seed);
}

std::string SeleceLandState::GetDataFolder() {
    return engine::Application::dataPath().string();
}

std::string SeleceLandState::ReadLandStateFile() const {
    const std::filesystem::path file = std::filesystem::path(GetDataFolder()) / "LandState.txt";
    // A missing file is first created with four "Waste" lines, one per field, even when LineNumber
    // is 0 and the file is not read.
    if (!engine::Files::Exists(file)) engine::Files::WriteAtomic(file, "Waste\nWaste\nWaste\nWaste");
    if (LineNumber == 0) return "Waste";
    const std::vector<std::string> lines = engine::Files::ReadLines(file);
    // A line number past the file (or below 1) reads as no word, which changes nothing.
    if (LineNumber < 1 || LineNumber > static_cast<int>(lines.size())) return {};
    // Fields count from 1 and the lines from 0: field 3 reads index 2. With the four-line file,
    // field 5 was already turned away above.
    return lines[static_cast<std::size_t>(LineNumber - 1)];
}

void SeleceLandState::ShowLandStateFromFile() {
    // Sets the state and its picture only; crops are left as they are, and an unknown word is
    // ignored.
    ApplyWord(ReadLandStateFile());
}
