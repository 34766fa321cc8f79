/*
 * Maps each field's three facts to settings keys and keeps a copy in memory. Public getters and
 * setters funnel into Get and Set, where a stored value replaces the copy and a write goes to
 * both. The static lookups need no component, and the template searches compare only the last
 * segment of a name.
 */
#include "field/SceneData.hpp"

#include "engine/io/Settings.hpp"
#include "field/CamereaTest.hpp"
#include "field/LandState.hpp"

namespace {
// Rows are fields and columns follow the order of Fact. The uneven spelling is part of the keys:
// changing a letter would lose touch with values already saved.
constexpr const char* kKeys[4][3] = {
    {"Scene1LandName", "Scene1SeedName", "scene1LandState"},
    {"Scene2LandName", "scene2seedname", "scene2LandState"},
    {"Scene3LandName", "scene3seedname", "scene3LandState"},
    {"Scene4LandName", "scene4seedname", "scene4LandState"},
};
}  // namespace

std::string TemplateObjectName(std::string_view templateName) {
    // "Soil/RedSoil" gives slash 4 and the result "RedSoil"; a name without a slash comes back
    // whole.
    auto slash = templateName.rfind('/');
    return std::string(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
}

const char* SceneData::LandNameKey(int field) {
    return InRange(field) ? kKeys[field - 1][0] : "";
}
const char* SceneData::SeedNameKey(int field) {
    return InRange(field) ? kKeys[field - 1][1] : "";
}
const char* SceneData::LandStateKey(int field) {
    return InRange(field) ? kKeys[field - 1][2] : "";
}

std::string SceneData::StoredLandState(int field) {
    static constexpr const char* kDefaults[4] = {"Waste", "Pesticide", "harvest", "Already"};
    if (!InRange(field)) return "";
    std::string word = engine::Settings::GetString(kKeys[field - 1][2]);
    // An empty setting yields the field's own default, while an unknown word yields "Waste" for
    // every field.
    if (word.empty()) return kDefaults[field - 1];
    return LandStateFromWord(word) ? word : "Waste";
}

void SceneData::Start() {
    // The farm camera's field number decides which seed the grown-seed lookup reads.
    if (auto* camera = GetComponent<CamereaTest>()) currentLine = camera->LineNUmber;
}

std::string SceneData::Get(int index, Fact fact) {
    auto f = static_cast<int>(fact);
    std::string& value = current_[index][f];
    std::string stored = engine::Settings::GetString(kKeys[index][f]);
    // With nothing stored, the value in memory stands, which is the default until something is
    // read or set.
    if (!stored.empty()) value = stored;
    // A land state must be one of the four words; anything else reads (and stays) as waste land.
    if (fact == Fact::LandState && !value.empty() && !LandStateFromWord(value)) value = "Waste";
    return value;
}

void SceneData::Set(int index, Fact fact, std::string_view value) {
    auto f = static_cast<int>(fact);
    current_[index][f] = std::string(value);
    engine::Settings::SetString(kKeys[index][f], value);
}

std::string SceneData::FindLast(const std::vector<std::string>& table, std::string_view name) {
    std::string found;
    // The loop runs on after a match, so a later entry with the same object name overrides an
    // earlier one.
    for (const auto& entry : table)
        if (TemplateObjectName(entry) == name) found = entry;
    return found;
}

std::string SceneData::GetGrowSeed() {
    std::string seed = GetSeedName(currentLine);
    if (seed.empty()) return "";
    std::string found;
    for (const auto& entry : GrowSeed)
        if (TemplateObjectName(entry) == seed) found = entry;
    return found;
}
