/*
 * Order is applied once, in Start; later changes to it have no effect here.
 */
#include "scenery/ParticleShow.hpp"

#include "engine/render/ParticleSystem.hpp"

void ParticleShow::Start() {
    Ps = GetComponent<engine::ParticleSystem>();
    if (Ps) Ps->sortingOrder = Order;
}
