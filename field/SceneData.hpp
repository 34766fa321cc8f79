#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

// The record of the four farm fields kept in the settings store: each field's land name (the colour of
// soil ploughed into it), seed name (the crop sown) and land state. It sits on the main camera of each
// farm scene and on the land selection screen, and also carries the scene's template tables.
//
// Template tables hold registered template names ("Soil/RedSoil"); an entry's object name is the last
// segment of its template name ("RedSoil"), the name its instances are looked up by.
class SceneData : public engine::Component {
public:
    // Soil pieces laid by the ploughs.
    std::vector<std::string> Soil;
    // Grown-seed pieces, named after the seed names.
    std::vector<std::string> GrowSeed;
    // Buried items by name.
    std::vector<std::string> UnderLandTool;
    // The scarecrow of harvest land ("" when the scene has none).
    std::string ScareCrow;
    // Harvested produce by name.
    std::vector<std::string> SecondToolGetSeeds;
    // The field (1 to 4) of this scene; taken from the camera's CamereaTest at start.
    int currentLine = 1;

    std::string GetScene1LandName() { return Get(0, Fact::LandName); }
    std::string GetScene2LandName() { return Get(1, Fact::LandName); }
    std::string GetScene3LandName() { return Get(2, Fact::LandName); }
    std::string GetScene4LandName() { return Get(3, Fact::LandName); }
    void SetScene1LandName(std::string_view v) { Set(0, Fact::LandName, v); }
    void SetScene2LandName(std::string_view v) { Set(1, Fact::LandName, v); }
    void SetScene3LandName(std::string_view v) { Set(2, Fact::LandName, v); }
    void SetScene4LandName(std::string_view v) { Set(3, Fact::LandName, v); }

    std::string GetScene1SeedName() { return Get(0, Fact::SeedName); }
    std::string GetScene2SeedName() { return Get(1, Fact::SeedName); }
    std::string GetScene3SeedName() { return Get(2, Fact::SeedName); }
    std::string GetScene4SeedName() { return Get(3, Fact::SeedName); }
    void SetScene1SeedName(std::string_view v) { Set(0, Fact::SeedName, v); }
    void SetScene2SeedName(std::string_view v) { Set(1, Fact::SeedName, v); }
    void SetScene3SeedName(std::string_view v) { Set(2, Fact::SeedName, v); }
    void SetScene4SeedName(std::string_view v) { Set(3, Fact::SeedName, v); }

    std::string GetScene1LandState() { return Get(0, Fact::LandState); }
    std::string GetScene2LandState() { return Get(1, Fact::LandState); }
    std::string GetScene3LandState() { return Get(2, Fact::LandState); }
    std::string GetScene4LandState() { return Get(3, Fact::LandState); }
    void SetScene1LandState(std::string_view v) { Set(0, Fact::LandState, v); }
    void SetScene2LandState(std::string_view v) { Set(1, Fact::LandState, v); }
    void SetScene3LandState(std::string_view v) { Set(2, Fact::LandState, v); }
    void SetScene4LandState(std::string_view v) { Set(3, Fact::LandState, v); }

    // The same facts by field number (1 to 4); any other field reads as "" and stores nothing.
    std::string GetLandName(int field) { return InRange(field) ? Get(field - 1, Fact::LandName) : ""; }
    std::string GetSeedName(int field) { return InRange(field) ? Get(field - 1, Fact::SeedName) : ""; }
    std::string GetLandState(int field) { return InRange(field) ? Get(field - 1, Fact::LandState) : ""; }
    void SetLandName(int field, std::string_view v) {
        if (InRange(field)) Set(field - 1, Fact::LandName, v);
    }
    void SetSeedName(int field, std::string_view v) {
        if (InRange(field)) Set(field - 1, Fact::SeedName, v);
    }
    void SetLandState(int field, std::string_view v) {
        if (InRange(field)) Set(field - 1, Fact::LandState, v);
    }

    // Template lookups by object name; the last matching entry wins; "" when nothing matches.
    std::string FindSoil(std::string_view name) const { return FindLast(Soil, name); }
    std::string FindUnderLandTool(std::string_view name) const { return FindLast(UnderLandTool, name); }
    std::string FindSecondToolGetSeed(std::string_view name) const {
        return FindLast(SecondToolGetSeeds, name);
    }
    // The grown-seed template of this scene's field's seed; "" for a line outside 1 to 4.
    std::string GetGrowSeed();

    // The land state word stored for a field (1 to 4), its default when none is stored; read without a
    // scene, as when a farm scene is being built.
    static std::string StoredLandState(int field);

    // The settings key of a fact of a field (1 to 4), spelt as stored.
    static const char* LandNameKey(int field);
    static const char* SeedNameKey(int field);
    static const char* LandStateKey(int field);

protected:
    void Start() override;

private:
    enum class Fact { LandName = 0, SeedName = 1, LandState = 2 };
    static bool InRange(int field) { return field >= 1 && field <= 4; }
    std::string Get(int index, Fact fact);
    void Set(int index, Fact fact, std::string_view value);
    static std::string FindLast(const std::vector<std::string>& table, std::string_view name);

    // Current values, holding the defaults until read: [field][fact].
    std::array<std::array<std::string, 3>, 4> current_{{
        {"OrangeSoilLand1", "Corn", "Waste"},
        {"OrangeSoilLand2", "Soybean", "Pesticide"},
        {"OrangeSoilLand3", "Sunflower", "harvest"},
        {"OrangeSoilLand4", "Corn", "Already"},
    }};
};

// The object name of a registered template: the last segment of its name.
std::string TemplateObjectName(std::string_view templateName);
