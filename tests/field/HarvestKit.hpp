#pragma once
#include <string>

#include "FieldTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "field/SceneData.hpp"

namespace harvesttest {

// A harvester on a kinematic stand-in for the tractor at x 0.5, with the plot start at x 0, the plot end
// at x 30 and one ripe crop piece under the harvester. Touches are delivered by hand.
struct Rig {
    SceneData* data;
    CarController* car;
    engine::Rigidbody2D* body;
    engine::GameObject* tool;
    engine::GameObject* collector;
    engine::BoxCollider2D* start;
    engine::BoxCollider2D* stop;
    engine::BoxCollider2D* crop;
    engine::BoxCollider2D* ground;

    void MoveTo(float x) { body->gameObject().transform().SetPosition({x, 0, 0}); }
};

inline engine::BoxCollider2D& Marker(engine::TestWorld& w, const char* name, const char* tag, float x) {
    auto& g = w.Create(name);
    g.SetTag(tag);
    g.transform().SetPosition({x, 0, 0});
    auto& box = g.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    return box;
}

// Builds the rig with field 1 sown with `seed`; `add` puts the harvester on the collector.
template <class Add>
Rig MakeRig(engine::TestWorld& w, const std::string& seed, Add add) {
    engine::BuildBatch batch;
    auto& data = w.Create("Data").AddComponent<SceneData>();
    data.SetSeedName(1, seed);
    data.SecondToolGetSeeds = {"Produce/GetCorn",      "Produce/GetWheat",    "Produce/GetSoybean",
                               "Produce/GetCarrot",    "Produce/GetChili",    "Produce/GetCotton",
                               "Produce/GetSunflower", "Produce/GetSaccharum"};
    auto& carObj = w.Create("Car");
    carObj.transform().SetPosition({0.5f, 0, 0});
    auto& body = carObj.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& car = carObj.AddComponent<CarController>();
    car.CarBody = &body;
    car.MaxSpeed = 8;
    car.MaxForce = 50;
    auto& tool = w.Create("收割1");
    tool.transform().SetParent(&carObj.transform(), false);
    auto& collector = w.Create("Collector");
    collector.transform().SetParent(&tool.transform(), false);
    collector.SetTag("GetSeed");
    add(collector);
    Rig r{&data, &car, &body, &tool, &collector, nullptr, nullptr, nullptr, nullptr};
    r.start = &Marker(w, "Start", "SpwanSoil", 0);
    r.stop = &Marker(w, "Stop", "StopSpwanSoil", 30);
    r.crop = &Marker(w, "Crop", "OldSeed", 0.5f);
    r.ground = &Marker(w, "Plot", "SoilGround", 15);
    return r;
}

// How many sounds of this clip are playing now.
inline int Playing(const std::string& clip) {
    int n = 0;
    if (auto* root = engine::GameObject::Find("Audio Root"))
        for (auto* c : root->transform().children())
            if (c->gameObject().name() == "Audio:" + clip) ++n;
    return n;
}

}  // namespace harvesttest
