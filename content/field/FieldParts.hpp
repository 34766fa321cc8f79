#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"

namespace engine {
class AnimatorController;
class SpriteRenderer;
}  // namespace engine
class ExToolShow;
class ToolsShow;

// Small layout helpers shared by the field's templates and scenes.
namespace fieldparts {

// A picture under "Textures/" on the object, with its pivot (0..1 from the bottom-left) and order.
engine::SpriteRenderer& Picture(engine::GameObject& obj, const std::string& path,
                                engine::Vec2 pivot = {0.5f, 0.5f}, int order = 0);
// A child object at a local position.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec3 local = {});
// A root object of a scene at a world position.
engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Vec3 at = {});
// A static trigger box.
engine::GameObject& TriggerBox(engine::Scene& scene, const std::string& name, const std::string& tag,
                               engine::Vec2 at, engine::Vec2 size);
// A row of pictures tiled along x from `fromX` to `toX`, each `step` wide, at height y.
void Tiles(engine::GameObject& parent, const std::string& path, float fromX, float toX, float step, float y,
           engine::Vec2 pivot, int order, engine::Color tint = engine::Color::White());

// The driver's animator for "driver" (the tractor) or "pilot" (the plane): one picture per state
// ("<who>_drive", "_happy", "_scared", "_sleep", "_sayhi"), bools "Driver", "Idle", "SayHi", "Sleep" and
// the triggers "Scare" and "Happy".
std::shared_ptr<engine::AnimatorController> DriverController(const std::string& who);

// Template names of the field's shared objects.
std::vector<std::string> BuriedItemTemplates();
std::vector<std::string> SoilTemplates();

// The five seeders in the order of their factory parts: names, body and moving-part pictures.
std::vector<std::string> SeederNames();
std::string SeederPicture(int index);
std::string SeederPartPicture(int index);
// A seeder under `holder` (inactive): a working one on the farm tractor, its look on the factory one.
engine::GameObject& SeederTool(engine::GameObject& holder, int index, engine::GameObject* rearWheel,
                               bool working);
// The seed templates ("Seed/Corn", ...) of the farm scenes' seed table.
std::vector<std::string> SeedTemplates();
// A farm field's sowing pieces: the seed holders, the shade and the seed buttons of field `field`.
void SowingScenery(engine::Scene& s, engine::GameObject& camera, int field, int plots);
void RegisterSeeds();

// The soil piece templates, the land templates and the other small field objects.
void RegisterFieldObjects();
// The farm vehicles, the factory vehicles.
void RegisterVehicles();
// The crop-spraying planes "Prefabs/yellowplane", "Prefabs/redplane", "Prefabs/blueplane".
void RegisterPlanes();
// The farm scenes "car01" to "car04".
void RegisterFarmScenes();
// The factory scene "carassembly".
void RegisterFactory();

// Harvesting: the five harvest tools on the blue tractors, the factory's harvest parts (name and
// picture), the produce and crop land templates.
void AddHarvestTools(engine::GameObject& car, ExToolShow& show, engine::GameObject& rearWheel,
                     engine::Vec3 hitch);
void AddFactoryHarvestTools(engine::GameObject& car, ToolsShow& show, engine::Vec3 hitch);
struct HarvestPartLook {
    const char* name;
    const char* picture;
};
std::vector<HarvestPartLook> HarvestParts();
std::vector<std::string> ProduceTemplates();
// Ripe crops of field `line` (names contain the crop) and young crops (named as the crop).
std::vector<std::string> HarvestLandTemplates(int line);
std::vector<std::string> PesticideLandTemplates(int line);
// The crop land templates of field `line`, whose strip runs from x `from` to `to`.
void RegisterCropLands(int line, float from, float to);
void RegisterHarvestObjects();

}  // namespace fieldparts
