/*
 * Puts a tap and a trough into field 1 and strings a Hose between two kinematic child bodies, one
 * on each prop.
 */
#include "content/scenery/FarmHose.hpp"

#include "content/field/FieldParts.hpp"
#include "content/scenery/RopeScenes.hpp"
#include "engine/Physics.hpp"
#include "scenery/Hose.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kHoseZ = 1.5f;  // in front of the barn, behind the tractor
constexpr Vec3 kTap{-5.9f, 0, kHoseZ};
constexpr Vec3 kTrough{-3.1f, 0, kHoseZ};
}  // namespace

void PlaceFarmHose(engine::Scene& s, int field) {
    if (field != 1) return;
    auto& tap = fieldparts::Place(s, "WaterTap", kTap);
    fieldparts::Picture(tap, "Props/water_tap", {0.25f, 0}, -5);
    auto& trough = fieldparts::Place(s, "Trough", kTrough);
    fieldparts::Picture(trough, "Props/trough", {0.5f, 0}, -6);
    // The hose's two ends: the tap's spout and the trough's rim, held still.
    auto& spout = fieldparts::Child(tap, "Spout", {0.5f, 1.0f, 0});
    spout.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    // Child offsets are relative to the parent, so the ends stand at x -5.9 + 0.5 = -5.4 and -3.1
    // - 0.7 = -3.8.
    auto& rim = fieldparts::Child(trough, "Rim", {-0.7f, 0.75f, 0});
    rim.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    auto& hose = fieldparts::Place(s, "Hose", {0, 0, kHoseZ});
    hose.transform().SetRotation(90);
    auto& h = hose.AddComponent<Hose>();
    h.A = &spout;
    h.B = &rim;
    // The hose gets its pieces by template name, so RegisterRopeContent must have registered it
    // first.
    h.HPoint = kHosePieceTemplate;
}
