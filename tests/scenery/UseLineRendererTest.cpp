/*
 * Builds ropes between two points and checks the line drawn along their links, through following,
 * splitting, emptying and scene changes. DrawnRope does the setup, and the tests then work on the
 * holder object, whose children are the links and which carries the UseLineRenderer. The line
 * catches up with changes to the links while the world steps, so the tests step before they look
 * at it.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.hpp"
#include "scenery/RopeKit.hpp"
#include "scenery/rope/ChainRopeBuilder.hpp"
#include "scenery/rope/UseLineRenderer.hpp"

using engine::GameObject;
using engine::HingeJoint2D;

namespace {

// The holder is a plain pointer to an object created in the world, so a DrawnRope must not be used
// after that world or that object is gone.
struct DrawnRope {
    ChainRopeBuilder builder;
    GameObject* holder;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
    DrawnRope(engine::TestWorld& w, float length) {
        GameObject& chain = ropetest::ChainObject();
        // The pool of 30 is filled before the rope is built and is larger than the longest rope
        // here, 12 links.
        builder.InitLinkPool(chain, 30);
        auto& a = ropetest::Point(w, "A", {0, 0});
        auto& b = ropetest::Point(w, "B", {length, 0});
        a.AddComponent<engine::DistanceJoint2D>();
        b.AddComponent<engine::DistanceJoint2D>();
        // One texture repeat per link for the 12-link rope, which makes the tilings after a split
        // easy to work out.
        material->mainTextureScale = {12, 1};
        RopeOptions o;
        o.useLineRenderer = true;
        o.ropeMaterial = material;
        holder = &w.Create("Chains Holder");
        builder.BuildRope(*holder, chain, a, b, o);
    }
    UseLineRenderer& line() const { return *holder->GetComponent<UseLineRenderer>(); }
};

}  // namespace

// The line follows the links with one point each, the sprites hidden; width from the link sprite.
TEST(UseLineRenderer, LineFollowsTheLinks) {
    engine::TestWorld w;
    DrawnRope r(w, 5);  // 12 links
    w.Step();
    auto* line = r.line().line();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 12);
    EXPECT_EQ(line->material, r.material);
    EXPECT_FLOAT_EQ(line->startWidth, 0.44f);
    // Half a second of physics lets the links move, so points that were set once and never updated
    // would no longer match.
    w.StepSeconds(0.5f);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(line->positions[i], r.holder->transform().GetChild(i)->position()) << i;
    EXPECT_FALSE(r.holder->transform().GetChild(4)->gameObject().GetComponent<engine::Renderer>()->enabled());
}

// Cutting link 5 of 12 leaves two lines: 4 links here, 7 in the new part, the cut one put aside;
// each keeps the texture's size per link.
TEST(UseLineRenderer, SplitLeavesTwoLinesWithTheirTilings) {
    for (bool perChunk : {true, false}) {
        engine::TestWorld w;
        DrawnRope r(w, 5);
        w.Step();
        GameObject& cut = r.holder->transform().GetChild(4)->gameObject();
        // The hinge is switched off first, as for a link that has been cut. The name "chain 5"
        // belongs to child index 4, since names count from 1.
        cut.GetComponent<HingeJoint2D>()->SetEnabled(false);
        r.line().SplitAt("chain 5", perChunk);
        w.Step();
        GameObject* part = GameObject::Find("new part");
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(r.holder->transform().childCount(), 4);
        EXPECT_EQ(part->transform().childCount(), 7);
        EXPECT_EQ(cut.transform().parent(), &GameObject::Find("Broken Chains Holder")->transform());
        EXPECT_TRUE(cut.GetComponent<engine::Collider2D>()->isTrigger());
        auto* other = part->GetComponent<UseLineRenderer>();
        ASSERT_NE(other, nullptr);
        ASSERT_NE(other->line(), nullptr);
        EXPECT_EQ(r.line().line()->positionCount(), 4);
        EXPECT_EQ(other->line()->positionCount(), 7);
        if (perChunk) {
            // The new part keeps 7 of 12 repeats, 12 * 7 / 12 = 7, and the old one 12 * 4 / 12 =
            // 4, so the texture stays one repeat per link.
            EXPECT_FLOAT_EQ(other->ropeMaterial->mainTextureScale.x, 12.f * (12 - 4 - 1) / 12);
            EXPECT_FLOAT_EQ(r.line().ropeMaterial->mainTextureScale.x, 12.f * 4 / 12);
            EXPECT_EQ(r.line().line()->material, r.line().ropeMaterial);
            EXPECT_FLOAT_EQ(r.material->mainTextureScale.x, 12) << "the shared material is left alone";
        } else {
            // Without tiling per chunk both parts go on using the one shared material, and no copy
            // is made.
            EXPECT_EQ(other->ropeMaterial, r.material);
            EXPECT_EQ(r.line().ropeMaterial, r.material);
        }
    }
}

// The holder goes once its last link has left; a split of a line without links does nothing.
TEST(UseLineRenderer, EmptyHolderGoes) {
    engine::TestWorld w;
    DrawnRope r(w, 2);
    w.Step();
    auto& away = w.Create("away");
    // Takes child 0 each time because moving a link away shifts the rest down; counting an index
    // upward would skip every second link.
    while (r.holder->transform().childCount() > 0)
        r.holder->transform().GetChild(0)->SetParent(&away.transform());
    // The Ref turns false once the object is destroyed, which the raw pointer in the rope cannot
    // show.
    engine::Ref<GameObject> holder = r.holder;
    w.Step(2);
    EXPECT_FALSE(holder);
}

// "Broken Chains Holder" is made once per scene: a new scene gets its own again.
TEST(UseLineRenderer, BrokenHolderFlagIsPerScene) {
    engine::TestWorld w;
    engine::SceneManager::RegisterScene("line test", [](engine::Scene&) {});
    for (int round = 0; round < 2; ++round) {
        auto& h = w.Create("Chains Holder");
        w.Create("chain 1").transform().SetParent(&h.transform());  // a holder without links goes
        auto& line = h.AddComponent<UseLineRenderer>();
        w.Step();
        ASSERT_NE(line.brokenHolder(), nullptr) << round;
        EXPECT_EQ(&line.brokenHolder()->scene(), &w.scene());
        // The flag is static and so outlives the scene. If it stayed set after the load, the
        // second round would find no broken holder of its own.
        EXPECT_TRUE(UseLineRenderer::brokenChainsHolderCreated);
        engine::SceneManager::LoadScene("line test");
        // The step lets the scene load take effect before the next round creates its objects.
        w.Step();
    }
}
