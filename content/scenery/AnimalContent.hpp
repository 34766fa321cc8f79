#pragma once
#include <memory>
#include <string>

#include "engine/Core.hpp"

namespace engine {
class AnimatorController;
class AnimationClip;
}  // namespace engine

// The farm fields' animals and small creatures, and the controllers their animators play.
namespace scenery_animals {

// The animals of a farm field (1 to 4; a field without animals gets nothing).
void PlaceFieldAnimals(engine::Scene& scene, int line);
// Field 1: the cows with the barn, their grass patches, insects and the fan.
void PlaceField1Animals(engine::Scene& scene);
// Field 2: the ducks with their house on the pond's bank, the frog and the fish.
void PlaceField2Animals(engine::Scene& scene);
// Field 3: the sheep with their shelter, and a deer.
void PlaceField3Animals(engine::Scene& scene);

// Animator controllers. The sheep's and the deer's take a picture prefix ("sheep", "sheep_gray",
// "deer", "deer_gray"); their eating clips are always the plain animal's, named "SheepEatAnimation"
// and "DeerEatAnimation", for the gray animals to replace with their own.
std::shared_ptr<engine::AnimatorController> CowController();
std::shared_ptr<engine::AnimatorController> SheepController(const std::string& look);
std::shared_ptr<engine::AnimatorController> DeerController(const std::string& look);
std::shared_ptr<engine::AnimatorController> DuckController();
std::shared_ptr<engine::AnimatorController> FrogController();
std::shared_ptr<engine::AnimatorController> FishController();
// The gray animals' own eating clips.
std::shared_ptr<engine::AnimationClip> GrayEatClip(const std::string& animal);

}  // namespace scenery_animals
