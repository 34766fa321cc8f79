#include <gtest/gtest.h>

#include "content/scenery/RopeScenes.hpp"
#include "engine/Physics.hpp"
#include "scenery/Hose.hpp"
#include "scenery/RopeKit.hpp"

using engine::GameObject;
using engine::Vec2;

// Segment counts are the nearest whole number to length / precision, halves to the even number,
// taken on the numbers as written.
TEST(Hose, SegmentCountsRoundAsWritten) {
    struct Case {
        float length, precision;
        int segments;
    } cases[] = {
        {1.f, 0.2f, 5},
        {0.7f, 0.2f, 4},
        {0.5f, 0.2f, 2},
        {0.9f, 0.2f, 4},
        {0.3f, 0.2f, 2},
        {0.69f, 0.2f, 3},
        {0.71f, 0.2f, 4},
        {0.09f, 0.2f, 0},
        {0.11f, 0.2f, 1},
        {3.3f, 0.2f, 16},
        {1.f, 0.f, 0},
        // 15.5 and 23.5, which float division puts just below the half, and a length taken between
        // two points (5.5).
        {3.1f, 0.2f, 16},
        {4.7f, 0.2f, 24},
        {1.4f - 0.3f, 0.2f, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hose::SegmentsFor(c.length, c.precision), c.segments) << c.length << " / " << c.precision;
}

namespace {
struct HoseRig {
    GameObject* a;
    GameObject* b;
    Hose* hose;
    HoseRig(engine::TestWorld& w, Vec2 from, Vec2 to, HoseDirection dir = HoseDirection::AB) {
        ropetest::ChainObject();  // registers the templates
        engine::BuildBatch batch;
        a = &ropetest::Point(w, "A", from);
        b = &ropetest::Point(w, "B", to);
        auto& g = w.Create("Hose");
        hose = &g.AddComponent<Hose>();
        hose->A = a;
        hose->B = b;
        hose->HPoint = kHosePieceTemplate;
        hose->_direction = dir;
    }
};
}  // namespace

// A 1-unit hose gets 5 segments from A to B, the last exactly at B, each hinged to the one before.
TEST(Hose, OneUnitMakesFiveSegmentsEndingAtB) {
    engine::TestWorld w;
    HoseRig rig(w, {0.3f, 1.f}, {1.3f, 1.f});
    w.Step();
    const auto& s = rig.hose->segments();
    ASSERT_EQ(rig.hose->segmentCount(), 5);
    ASSERT_EQ(s.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(s[k]->transform().position().x, 0.3f + 0.2f * (k + 1), 1e-5f) << k;
        EXPECT_EQ(s[k]->transform().parent(), &rig.hose->transform());
        auto* hinge = s[k]->GetComponent<engine::HingeJoint2D>();
        EXPECT_EQ(hinge->connectedBody.get(), k == 0 ? rig.a->GetComponent<engine::Rigidbody2D>()
                                                     : s[k - 1]->GetComponent<engine::Rigidbody2D>());
    }
    EXPECT_EQ(s[4]->transform().position().xy(), (Vec2{1.3f, 1.f}));
    auto hinges = s[4]->GetComponents<engine::HingeJoint2D>();
    ASSERT_EQ(hinges.size(), 2u);
    EXPECT_EQ(hinges[1]->connectedBody.get(), rig.b->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(rig.hose->orderedSegments().front(), s.front());
}

TEST(Hose, BaOrderRunsFromB) {
    engine::TestWorld w;
    HoseRig rig(w, {0, 0}, {0, -1}, HoseDirection::BA);
    w.Step();
    ASSERT_EQ(rig.hose->orderedSegments().size(), 5u);
    EXPECT_EQ(rig.hose->orderedSegments().front(), rig.hose->segments().back());
    EXPECT_EQ(rig.hose->orderedSegments().back(), rig.hose->segments().front());
}

// Ends closer than half a segment: a warning and nothing built.
TEST(Hose, EndsTooCloseBuildNothing) {
    engine::TestWorld w;
    HoseRig rig(w, {0, 0}, {0.09f, 0});
    w.Step(2);
    EXPECT_EQ(rig.hose->segmentCount(), 0);
    EXPECT_TRUE(rig.hose->segments().empty());
    EXPECT_EQ(rig.hose->transform().childCount(), 0);
    ASSERT_FALSE(w.warnings().empty());
    EXPECT_NE(w.warnings().back().find("closer than half a segment"), std::string::npos);
}
