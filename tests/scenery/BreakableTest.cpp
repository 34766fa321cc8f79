#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/render/Renderer.hpp"
#include "scenery/RopeKit.hpp"
#include "scenery/rope/Breakable.hpp"
#include "scenery/rope/UseLineRenderer.hpp"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// A held-still chain of breakable links under one parent, each hinged to the next; the links are
// kinematic so only the test bends or stretches them.
struct Chain {
    GameObject* parent;
    std::vector<GameObject*> links;
    Chain(engine::TestWorld& w, int count, bool limit = false, bool plainChild = false) {
        engine::BuildBatch batch;
        parent = &w.Create("Chains Holder");
        for (int i = 0; i < count; ++i) {
            auto& l = w.Create("chain " + std::to_string(i + 1));
            l.transform().SetParent(&parent->transform());
            l.transform().SetPosition(Vec3{0.4f * i, 0, 0});
            l.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
            l.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.1f});
            l.AddComponent<HingeJoint2D>();
            auto& b = l.AddComponent<Breakable>();
            b.limitBreakCount = limit;
            links.push_back(&l);
        }
        for (int i = 0; i + 1 < count; ++i)
            links[i]->GetComponent<HingeJoint2D>()->connectedBody =
                links[i + 1]->GetComponent<engine::Rigidbody2D>();
        if (plainChild) w.Create("plain").transform().SetParent(&parent->transform());
    }
    Breakable& at(int i) const { return *links[i]->GetComponent<Breakable>(); }
};

}  // namespace

// A bend past 30 degrees or a stretch past 1.3 breaks a link, but not in its first second.
TEST(Breakable, BendAndStretchLimitsAfterTheGrace) {
    struct Case {
        float turn, stretch;
        bool breaks;
    } cases[] = {{29, 0, false}, {31, 0, true}, {0, 1.2f, false}, {0, 1.4f, true}, {31, 1.4f, true}};
    for (const Case& c : cases) {
        engine::TestWorld w;
        Chain ch(w, 3);
        GameObject& l = *ch.links[0];
        l.transform().SetRotation(c.turn);
        if (c.stretch > 0) l.transform().SetPosition(Vec3{0.4f - c.stretch, 0, 0});  // that far from link 2
        w.StepSeconds(0.9f);
        EXPECT_FALSE(ch.at(0).isBroken()) << "within the first second " << c.turn << " " << c.stretch;
        w.StepSeconds(0.3f);
        EXPECT_EQ(ch.at(0).isBroken(), c.breaks) << c.turn << " " << c.stretch;
        if (!c.breaks) continue;
        EXPECT_FALSE(l.GetComponent<HingeJoint2D>()->enabled());
        EXPECT_TRUE(l.GetComponent<engine::Collider2D>()->isTrigger());
        EXPECT_FALSE(ch.at(1).isBroken());
    }
}

// With the chain's count, three breaks in all and the fourth refused; without it, each link once.
TEST(Breakable, BreakCountsOverTheChain) {
    for (bool limit : {true, false}) {
        engine::TestWorld w;
        Chain ch(w, 6, limit, true);  // a child without Breakable in the chain is skipped
        w.StepSeconds(1.1f);
        for (int i = 0; i < 5; i += 2)
            ch.links[i]->transform().SetRotation(45);  // every link now bends against the next
        w.Step();
        w.Step();
        int broken = 0;
        for (int i = 0; i < 5; ++i)
            broken += ch.at(i).isBroken() ? 1 : 0;
        EXPECT_EQ(broken, limit ? 3 : 5) << limit;
        if (limit) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(ch.at(i).breakCount, 3) << i;
        }
    }
}

// Bent and stretched in the same step, a link breaks once: one count, one line split, the shared sound.
TEST(Breakable, BendAndStretchTogetherBreakOnce) {
    engine::TestWorld w;
    RegisterRopeContent();
    Chain ch(w, 4, true);
    ch.at(0).chainBreakSound = engine::AudioClip::Load("Audios/chain_break");
    ch.parent->AddComponent<UseLineRenderer>();
    w.StepSeconds(1.1f);
    GameObject& last = *ch.links[3];  // only link 3 hangs on it
    last.transform().SetRotation(60);
    last.transform().SetPosition(Vec3{3, 0, 0});
    w.Step();
    w.Step();
    EXPECT_TRUE(ch.at(2).isBroken());
    EXPECT_FALSE(ch.at(1).isBroken());
    EXPECT_EQ(ch.at(0).breakCount, 1);  // every Break counts on every link of the chain
    GameObject* broken = GameObject::Find("Broken Chains Holder");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->transform().childCount(), 2);  // the broken link and the untied end
    GameObject* player = GameObject::Find("Break Sound Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Breakable::audioSrc.get(), player->GetComponent<engine::AudioSource>());
}

// Enabling a link again gives it a fresh count and a fresh second of grace.
TEST(Breakable, ReEnablingResetsCountAndGrace) {
    engine::TestWorld w;
    Chain ch(w, 3);
    w.StepSeconds(1.1f);
    ch.at(0).Break();
    EXPECT_EQ(ch.at(0).breakCount, 0);  // counts go to the chain only with limitBreakCount
    ch.links[0]->GetComponent<HingeJoint2D>()->SetEnabled(true);
    ch.links[0]->SetActive(false);
    ch.links[0]->SetActive(true);
    EXPECT_FALSE(ch.at(0).isBroken());
    ch.links[0]->transform().SetRotation(45);
    w.StepSeconds(0.5f);
    EXPECT_FALSE(ch.at(0).isBroken());
    w.StepSeconds(0.7f);
    EXPECT_TRUE(ch.at(0).isBroken());
}
