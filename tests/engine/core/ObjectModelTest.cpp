/*
 * Each test builds its own TestWorld, creates objects in it and checks what lookups, references,
 * templates and transforms report. Destruction comes in two forms: DestroyImmediate acts within
 * the call, while Destroy takes effect during a later step, so tests of the second kind must call
 * Step before looking. The transform tests set local values on a parent and child and compare
 * world results with a small tolerance, and the last test covers the angle helpers without a
 * world.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {
// The id tells several instances on one hierarchy apart, so a search result can be checked for
// order as well as type.
struct Marker : Component {
    int id = 0;
};
// A second component type, giving the type-filtered searches and message dispatch something other
// than Marker to meet.
struct Other : Component {};
}  // namespace

TEST(ObjectModel, FindByNamePathAndTagSeesActiveObjectsOnly) {
    TestWorld w;
    auto& tool = w.Create("ToolGm");
    auto& show = w.Create("LandSeedShow");
    auto& land = w.Create("Land3SeedShow");
    show.transform().SetParent(&tool.transform());
    land.transform().SetParent(&show.transform());
    land.SetTag("Grow");
    EXPECT_EQ(GameObject::Find("ToolGm/LandSeedShow/Land3SeedShow"), &land);
    // A path without a leading slash may begin at any object, here at a child of ToolGm; with the
    // slash its first name must be a root.
    EXPECT_EQ(GameObject::Find("LandSeedShow/Land3SeedShow"), &land);
    EXPECT_EQ(GameObject::Find("/LandSeedShow/Land3SeedShow"), nullptr);  // anchored at a root
    EXPECT_EQ(GameObject::Find("Land3SeedShow"), &land);
    EXPECT_EQ(GameObject::FindWithTag("Grow"), &land);
    // Only the middle object is switched off. Land3SeedShow is hidden because an ancestor is
    // inactive, not through its own flag.
    show.SetActive(false);
    EXPECT_EQ(GameObject::Find("Land3SeedShow"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Grow"), nullptr);
    // The transform lookup sees inactive children.
    EXPECT_EQ(tool.transform().Find("LandSeedShow/Land3SeedShow"), &land.transform());
}

TEST(ObjectModel, FindSeesThePersistentScene) {
    TestWorld w;
    auto& g = w.Create("Kept");
    g.AddComponent<Marker>().id = 7;
    DontDestroyOnLoad(g);
    EXPECT_EQ(GameObject::Find("Kept"), &g);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>()->id, 7);
}

TEST(ObjectModel, GetComponentInChildrenIsPreOrderThenComponentOrder) {
    TestWorld w;
    auto& root = w.Create("root");
    auto& a = w.Create("a");
    auto& a1 = w.Create("a1");
    auto& b = w.Create("b");
    a.transform().SetParent(&root.transform());
    a1.transform().SetParent(&a.transform());
    b.transform().SetParent(&root.transform());
    // Markers are added in the order b, a1, a, so the expected 1, 11, 2, 3 can come only from
    // walking the hierarchy: a's two in the order added, then its child a1, then the sibling b.
    b.AddComponent<Marker>().id = 3;
    a1.AddComponent<Marker>().id = 2;
    a.AddComponent<Other>();
    a.AddComponent<Marker>().id = 1;
    a.AddComponent<Marker>().id = 11;
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
    std::vector<int> ids;
    for (auto* m : root.GetComponentsInChildren<Marker>())
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 11, 2, 3}));
    // This hides a1 along with a, leaving b's 3 as the first active match; passing true lets
    // inactive objects count again.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 3);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(a1.GetComponentInParent<Other>(), a.GetComponent<Other>());
}

TEST(ObjectModel, RefsAreStableMapKeysAndReadEmptyAfterDestroy) {
    TestWorld w;
    auto& g1 = w.Create("1");
    auto& g2 = w.Create("2");
    std::unordered_map<Ref<GameObject>, int> m;
    m[Ref<GameObject>(g1)] = 1;
    m[Ref<GameObject>(g2)] = 2;
    Ref<GameObject> r1(g1);
    EXPECT_EQ(m.at(r1), 1);
    // A reference to a dead object tests false yet is not unset, which is reserved for one never
    // assigned. Its hash and equality must not change on destruction, or the map entry could no
    // longer be found.
    DestroyImmediate(g1);
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r1.IsUnset());
    EXPECT_EQ(m.count(r1), 1u);  // the key stays usable
    Ref<GameObject> never;
    EXPECT_TRUE(never.IsUnset());
}

TEST(ObjectModel, TemplatesInstantiateAsCloneWithFieldsSetBeforeAwake) {
    TestWorld w;
    struct Configured : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Templates::Register("Prefabs/thing", [](Scene& s) -> GameObject& {
        auto& g = GameObject::Create("thing", &s);
        // The value is assigned after AddComponent returns, so Awake has to wait until the builder
        // is done. Run earlier, it would record 0 instead of 42.
        g.AddComponent<Configured>().value = 42;
        auto& child = GameObject::Create("part", &s);
        child.transform().SetParent(&g.transform());
        return g;
    });
    auto* g = Templates::Instantiate("Prefabs/thing", Vec3{3, 4, 0});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "thing(Clone)");
    EXPECT_EQ(g->GetComponent<Configured>()->seenInAwake, 42);
    EXPECT_EQ(g->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_NE(g->transform().Find("part"), nullptr);
    // Copying a live object adds another suffix to the name it already has, and with no position
    // given the copy stays where its source is.
    auto* copy = Templates::Instantiate(*g);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "thing(Clone)(Clone)");
    EXPECT_EQ(copy->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(Templates::Instantiate("Prefabs/none"), nullptr);
    EXPECT_TRUE(w.SawWarning("No template named \"Prefabs/none\""));
}

TEST(ObjectModel, RemovingAComponentLeavesTheObject) {
    TestWorld w;
    auto& g = w.Create();
    auto& m = g.AddComponent<Marker>();
    Ref<Marker> r(m);
    // The component outlives this call: the reference still reads true until the step carries out
    // the removal.
    Destroy(m);
    EXPECT_TRUE(r);
    w.Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(g.GetComponent<Marker>(), nullptr);
}

TEST(ObjectModel, SendMessageStopsWhenAHookDestroysItsTargetAtOnce) {
    struct Case {
        const char* name;
        bool wholeObject;
    } cases[] = {{"object", true}, {"next component", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& g = w.Create("target");
        auto& first = g.AddComponent<Marker>();
        auto& second = g.AddComponent<Other>();
        const Ref<GameObject> obj(g);
        const Ref<Other> next(second);
        int secondCalls = 0;
        // The hook destroys either its own object, including the component whose hook is running,
        // or just the next receiver. SendMessage must therefore check what is still alive after
        // each hook before going on.
        first.AddHook("Boom", [&, whole = c.wholeObject] {
            if (whole)
                DestroyImmediate(*obj);
            else
                DestroyImmediate(*next);
        });
        second.AddHook("Boom", [&] { ++secondCalls; });
        g.SendMessage("Boom");
        EXPECT_EQ(secondCalls, 0);
        EXPECT_FALSE(next);
        EXPECT_EQ(static_cast<bool>(obj), !c.wholeObject);
    }
}

TEST(Transform, WorldAndLocalPlacementRoundTrip) {
    TestWorld w;
    auto& p = w.Create("p");
    auto& c = w.Create("c");
    p.transform().SetLocalPosition({10, 0, 5});
    p.transform().SetLocalRotation(90);
    p.transform().SetLocalScale({2, 2, 1});
    // With false the child keeps its local values. Keeping the world placement instead would give
    // it a local rotation that cancels the parent's 90 degrees.
    c.transform().SetParent(&p.transform(), false);
    c.transform().SetLocalPosition({1, 0, 1});
    // Scale applies first, then rotation, then translation: (1, 0, 1) becomes (2, 0, 1), then (0,
    // 2, 1), then (10, 2, 6).
    Vec3 wp = c.transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.y, 2, 1e-4);
    EXPECT_NEAR(wp.z, 6, 1e-4);
    // The inverse runs backwards: the x and y offset (2, 0) turned by -90 degrees is (0, -2), and
    // halving it gives (0, -1).
    c.transform().SetPosition({12, 0, 0});
    EXPECT_NEAR(c.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(c.transform().localPosition().y, -1, 1e-4);
    EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
    // Re-parenting keeps the world placement.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
    // Without a parent, the local scale itself has to carry the factor 2 that used to be
    // inherited.
    EXPECT_NEAR(c.transform().localScale().x, 2, 1e-4);
}

TEST(Transform, RotationReadsBackInZeroTo360AndZeroScaleNeverBreaks) {
    TestWorld w;
    auto& g = w.Create();
    g.transform().SetLocalRotation(-30);
    EXPECT_NEAR(g.transform().localRotation(), 330, 1e-4);
    g.transform().SetLocalRotation(725);
    EXPECT_NEAR(g.transform().localRotation(), 5, 1e-4);
    g.transform().SetLocalScale({1, 1, 0});
    auto& c = w.Create();
    c.transform().SetParent(&g.transform());
    // World-to-local conversion now has to undo a zero x scale, where a plain division would yield
    // infinity or NaN.
    g.transform().SetLocalScale({0, 1, 1});
    Vec3 back = g.transform().InverseTransformPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
    c.transform().SetPosition({2, 2, 0});
    EXPECT_TRUE(std::isfinite(c.transform().localPosition().x));
}

TEST(Transform, NegativeScaleFlipsChildPlacement) {
    TestWorld w;
    auto& p = w.Create();
    auto& c = w.Create();
    c.transform().SetParent(&p.transform(), false);
    c.transform().SetLocalPosition({1, 0, 0});
    p.transform().SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(c.transform().position().x, -1, 1e-5);
}

TEST(AngleWrap, Table) {
    // out180 lies above -180 and up to 180 inclusive, so -180 maps to 180; out360 runs from 0 up
    // to but excluding 360.
    struct Case {
        float in, out180, out360;
    } cases[] = {{0, 0, 0},        {180, 180, 180},       {-180, 180, 180},
                 {181, -179, 181}, {-181, 179, 179},      {360, 0, 0},
                 {540, 180, 180},  {-359.5f, 0.5f, 0.5f}, {179.9f, 179.9f, 179.9f}};
    for (auto& c : cases) {
        EXPECT_NEAR(WrapAngle180(c.in), c.out180, 1e-3) << c.in;
        EXPECT_NEAR(WrapAngle360(c.in), c.out360, 1e-3) << c.in;
    }
    // The difference is taken the short way round: -170 - 170 is -340, which wraps to 20.
    EXPECT_NEAR(DeltaAngle(170, -170), 20, 1e-3);
    EXPECT_NEAR(DeltaAngle(-170, 170), -20, 1e-3);
}
