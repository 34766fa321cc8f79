#include "content/Register.hpp"
#include "content/field/FieldParts.hpp"

void RegisterFieldContent() {
    fieldparts::RegisterFieldObjects();
    fieldparts::RegisterVehicles();
    fieldparts::RegisterFarmScenes();
    fieldparts::RegisterFactory();
    fieldparts::RegisterHarvestObjects();
}
