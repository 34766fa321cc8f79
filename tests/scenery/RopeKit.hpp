#pragma once
// Small helpers shared by the rope and chain tests: points with bodies, a link template, stepping.
#include <string>

#include "content/scenery/RopeScenes.hpp"
#include "engine/Physics.hpp"
#include "support/TestWorld.hpp"

namespace ropetest {

// A point of a rope at `at` with a kinematic body.
inline engine::GameObject& Point(engine::TestWorld& w, const std::string& name, engine::Vec2 at) {
    auto& g = w.Create(name);
    g.transform().SetPosition(engine::Vec3(at, 0));
    g.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    return g;
}

// An inactive link object made from a registered link template (the rope makers' chain object).
inline engine::GameObject& ChainObject(const char* templ = kRopeLinkTemplate) {
    static bool registered = false;
    if (!registered || !engine::Templates::Has(templ)) RegisterRopeContent();
    registered = true;
    engine::GameObject* g = engine::Templates::Instantiate(templ, engine::Vec3{0, -30, 0}, 0);
    g->SetActive(false);
    return *g;
}

}  // namespace ropetest
