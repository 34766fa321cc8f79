/*
 * Gathers the separate field registrations into one call, from soil and buried items to harvest
 * objects.
 */
#include "content/Register.hpp"
#include "content/field/FieldParts.hpp"

void RegisterFieldContent() {
    fieldparts::RegisterFieldObjects();
    fieldparts::RegisterSeeds();
    fieldparts::RegisterVehicles();
    fieldparts::RegisterPlanes();
    fieldparts::RegisterFarmScenes();
    fieldparts::RegisterFactory();
    fieldparts::RegisterHarvestObjects();
}
