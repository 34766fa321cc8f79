#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Input.hpp"
#include "scenery/RopeKit.hpp"
#include "scenery/rope/ChainRopeBuilder.hpp"
#include "scenery/rope/Drag.hpp"
#include "scenery/rope/PlayerControl.hpp"
#include "scenery/rope/RopeControl.hpp"
#include "scenery/rope/RopeCutter.hpp"
#include "scenery/rope/SmallParts.hpp"

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

namespace {

// A rope of 12 links from (0, 5) down to (0, 0), tied at the bottom too or hanging free.
GameObject& HangingRope(engine::TestWorld& w, ChainRopeBuilder& builder, bool tiedBelow) {
    GameObject& chain = ropetest::ChainObject();
    builder.InitLinkPool(chain, 30);
    auto& a = ropetest::Point(w, "A", {0, 5});
    auto& b = ropetest::Point(w, "B", {0, 0});
    a.AddComponent<engine::DistanceJoint2D>();
    if (tiedBelow) b.AddComponent<engine::DistanceJoint2D>();
    auto& holder = w.Create("Chains Holder");
    RopeOptions o;
    o.connectToB = tiedBelow;
    builder.BuildRope(holder, chain, a, b, o);
    return holder;
}

// A free-hanging rope of 12 links and the character beside it.
struct Hang {
    ChainRopeBuilder builder;
    GameObject* holder;
    GameObject* kid;
    RopeControl* control;
    PlayerControl* player;
    explicit Hang(engine::TestWorld& w) {
        holder = &HangingRope(w, builder, false);
        engine::BuildBatch batch;
        kid = &w.Create("Kid");
        kid->transform().SetPosition(Vec3{3, 0, 0});
        auto& body = kid->AddComponent<engine::Rigidbody2D>();
        body.SetFixedRotation(true);
        body.SetGravityScale(0);
        kid->AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 1.2f});
        player = &kid->AddComponent<PlayerControl>();
        control = &kid->AddComponent<RopeControl>();
    }
    GameObject& link(int i) const { return holder->transform().GetChild(i)->gameObject(); }
    int count() const { return holder->transform().childCount(); }
    void Catch(int i) {
        engine::Collision2D c;
        c.gameObject = &link(i);
        control->OnCollisionEnter2D(c);
    }
};

void Hold(KeyCode k, bool down) {
    Input::InjectKey(k, down);
}

}  // namespace

// Catching a link: the character lets its run control go, turns its colliders off and hangs there.
TEST(RopeControl, CatchesARopeLink) {
    engine::TestWorld w;
    Hang h(w);
    w.Step();
    ASSERT_EQ(h.count(), 12);
    h.Catch(5);
    EXPECT_TRUE(h.control->isHanging());
    EXPECT_EQ(h.control->linkIndex(), 5);
    EXPECT_FALSE(h.player->enabled());
    EXPECT_FALSE(h.control->collidersOn());
    EXPECT_EQ(RopeControl::heldLink(), &h.link(5));
    w.Step();
    EXPECT_EQ(h.kid->transform().parent(), &h.link(5).transform());
    EXPECT_LT(Vec2::Distance(h.kid->transform().position().xy(), h.link(5).transform().position().xy()),
              0.05f);
    // The ends (no enabled hinge of their own) and untagged objects are not caught.
    h.control->StartRoutine(h.control->LetGo());
    h.kid->transform().SetPosition(Vec3{6, 0, 0});  // out of the rope's reach
    w.StepSeconds(0.5f);
    ASSERT_EQ(h.link(11).GetComponent<HingeJoint2D>(), nullptr);
    h.Catch(11);
    EXPECT_FALSE(h.control->isHanging());
}

// Up climbs a link per 0.05 s but never above index 1; down a link per 0.04 s, and lets go at the
// last link.
TEST(RopeControl, ClimbRatesAndLimits) {
    engine::TestWorld::Options opt;
    opt.frame = 0.015f;  // 0.05 s is passed on the 4th frame, 0.04 s on the 3rd, with no tie
    engine::TestWorld w(opt);
    Hang h(w);
    w.Step();
    h.Catch(5);
    Hold(KeyCode::UpArrow, true);
    std::vector<int> at;
    for (int f = 0; f < 16; ++f) {
        w.Step();
        at.push_back(h.control->linkIndex());
    }
    EXPECT_EQ(at, (std::vector<int>{5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1}));
    w.StepSeconds(0.5f);
    EXPECT_EQ(h.control->linkIndex(), 1) << "never above the link of index 1";
    Hold(KeyCode::UpArrow, false);
    Hold(KeyCode::DownArrow, true);
    w.Step();  // the frame the keys change
    at.clear();
    for (int f = 0; f < 9; ++f) {
        w.Step();
        at.push_back(h.control->linkIndex());
    }
    EXPECT_EQ(at, (std::vector<int>{1, 2, 2, 2, 3, 3, 3, 4, 4}));  // the frame of the key change counts
    w.StepSeconds(1.f);
    EXPECT_FALSE(h.control->isHanging()) << "lets go at the last link";
    EXPECT_TRUE(h.player->enabled());
    Hold(KeyCode::DownArrow, false);
    w.Step();
}

// Climbing down onto a cut link lets go; the colliders come back 0.4 s after letting go, not before.
TEST(RopeControl, CutLinkLetsGoAndCatchingWaits) {
    engine::TestWorld w;
    Hang h(w);
    w.Step();
    h.Catch(5);
    h.link(6).GetComponent<HingeJoint2D>()->SetEnabled(false);
    h.control->ClimbDown();
    EXPECT_FALSE(h.control->isHanging());
    EXPECT_EQ(h.kid->transform().parent(), nullptr);
    EXPECT_EQ(h.kid->GetComponent<engine::Rigidbody2D>()->velocity(), (Vec2{0, 0}));
    w.StepSeconds(0.35f);
    EXPECT_FALSE(h.control->collidersOn());
    w.StepSeconds(0.1f);
    EXPECT_TRUE(h.control->collidersOn());
}

// Jump lets go and jumps; taking the rope down while hanging lets go first.
TEST(RopeControl, JumpAndRopeTakenDownLetGo) {
    engine::TestWorld w;
    Hang h(w);
    w.Step();
    h.Catch(4);
    Input::InjectKey(KeyCode::Space, true);
    w.Step();
    EXPECT_FALSE(h.control->isHanging());
    w.Step(2);  // the jump force comes at the next physics step
    EXPECT_GT(h.kid->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.f) << "the jump force came";
    Input::InjectKey(KeyCode::Space, false);
    w.StepSeconds(0.5f);

    h.Catch(3);
    ASSERT_TRUE(h.control->isHanging());
    h.builder.DestroyRope();
    EXPECT_FALSE(h.control->isHanging());
    w.Step(2);
    ASSERT_NE(GameObject::Find("Kid"), nullptr) << "the character is not taken down with the rope";
    EXPECT_EQ(h.kid->transform().parent(), nullptr);
}

// The run: force up to the speed limit, turning with the direction.
TEST(PlayerControl, RunsUpToTheSpeedLimitAndTurns) {
    engine::TestWorld w;
    engine::BuildBatch* batch = new engine::BuildBatch;
    auto& kid = w.Create("Kid");
    auto& body = kid.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    kid.AddComponent<engine::BoxCollider2D>();
    auto& p = kid.AddComponent<PlayerControl>();
    delete batch;
    Hold(KeyCode::LeftArrow, true);
    w.StepSeconds(3);
    EXPECT_NEAR(body.velocity().x, -5.f, 1e-3f);
    EXPECT_FALSE(p.facingRight);
    EXPECT_EQ(kid.transform().localScale().x, -1.f);
    Hold(KeyCode::LeftArrow, false);
    w.Step();
}

// Cutting: one cut per 0.2 s, cuts per rope within the limit, unlimited without a count limit.
TEST(RopeCutter, CutRules) {
    struct Case {
        bool limitPerRope;
        bool limitCount;
        int maxCount;
        float gap;  // seconds between tries
        int tries;
        int cuts;
    } cases[] = {
        {false, false, 5, 0.1f, 4, 2},  // the second and fourth come too soon
        {false, false, 5, 0.25f, 8, 8},
        {true, false, 5, 0.25f, 5, 2},  // the third cut of the same rope is refused
        {false, true, 3, 0.25f, 6, 3},
    };
    for (const Case& c : cases) {
        engine::TestWorld w;
        ChainRopeBuilder builder;
        GameObject& holder = HangingRope(w, builder, true);
        engine::BuildBatch* batch = new engine::BuildBatch;
        auto& tip = w.Create("Cutter");
        auto& cutter = tip.AddComponent<RopeCutter>();
        cutter.limitCutPerObject = c.limitPerRope;
        cutter.limitCutCount = c.limitCount;
        cutter.maxCutCount = c.maxCount;
        delete batch;
        Input::InjectTouch(0, {10, 10}, engine::TouchPhase::Began);
        w.StepSeconds(0.3f);
        ASSERT_TRUE(cutter.isCutting());
        int cuts = 0;
        for (int t = 0; t < c.tries; ++t) {
            auto* col = holder.transform().GetChild(2 + t)->gameObject().GetComponent<engine::Collider2D>();
            if (cutter.TryCut(*col)) ++cuts;
            w.StepSeconds(c.gap);
        }
        EXPECT_EQ(cuts, c.cuts) << c.limitPerRope << c.limitCount << " " << c.gap;
        Input::InjectTouch(0, {10, 10}, engine::TouchPhase::Ended);
        w.Step();
        EXPECT_FALSE(cutter.isCutting());
    }
}

// A cut link lets go of the next, turns into a trigger and hides; a cut needs a press.
TEST(RopeCutter, CutLinkLetsGo) {
    engine::TestWorld w;
    ChainRopeBuilder builder;
    GameObject& holder = HangingRope(w, builder, false);
    auto& cutter = w.Create("Cutter").AddComponent<RopeCutter>();
    w.StepSeconds(0.3f);
    GameObject& link = holder.transform().GetChild(4)->gameObject();
    EXPECT_FALSE(cutter.TryCut(*link.GetComponent<engine::Collider2D>())) << "no press, no cut";
    Input::InjectTouch(0, {10, 10}, engine::TouchPhase::Began);
    w.Step();
    ASSERT_TRUE(cutter.TryCut(*link.GetComponent<engine::Collider2D>()));
    EXPECT_FALSE(link.GetComponent<HingeJoint2D>()->enabled());
    EXPECT_TRUE(link.GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_FALSE(link.GetComponent<engine::Renderer>()->enabled());
    const float y = holder.transform().GetChild(8)->position().y;
    w.StepSeconds(0.5f);
    EXPECT_LT(holder.transform().GetChild(8)->position().y, y - 0.5f) << "the lower part falls";
    Input::InjectTouch(0, {10, 10}, engine::TouchPhase::Ended);
    w.Step();
}

// Dragging with the right button: a tack is held still again (and stopped) when let go, a candy
// falls on.
TEST(Drag, TackStopsCandyFalls) {
    for (const char* tag : {"tack", "candy"}) {
        engine::TestWorld w;
        engine::BuildBatch* batch = new engine::BuildBatch;
        auto& camObj = w.Create("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.transform().SetPosition(Vec3{0, 0, -10});
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.orthographic = true;
        auto& drag = camObj.AddComponent<Drag>();
        auto& thing = w.Create(tag);
        thing.SetTag(tag);
        auto& body = thing.AddComponent<engine::Rigidbody2D>();
        body.SetKinematic(true);
        thing.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        delete batch;
        w.Step();
        const Vec2 at = cam.WorldToScreenPoint({0, 0, 0}).xy();
        Input::InjectMouseButton(1, at, true);
        w.Step();
        EXPECT_TRUE(drag.isDragging()) << tag;
        EXPECT_FALSE(body.isKinematic());
        EXPECT_EQ(drag.spring()->connectedBody.get(), &body);
        Input::InjectMouseMove(at + Vec2{200, 0});
        w.StepSeconds(0.3f);
        EXPECT_GT(body.velocity().x, 0.1f) << tag << " is pulled along";
        Input::InjectMouseButton(1, at + Vec2{200, 0}, false);
        w.Step();
        EXPECT_FALSE(drag.isDragging());
        if (std::string(tag) == "tack") {
            EXPECT_TRUE(body.isKinematic());
            EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
            const Vec2 p = body.transform().position().xy();
            w.StepSeconds(0.3f);
            EXPECT_EQ(body.transform().position().xy(), p) << "the tack stays where it was let go";
        } else {
            EXPECT_FALSE(body.isKinematic());
        }
    }
}

// Following the parent's moves, not its turns; a warning without a parent.
TEST(FollowParent, FollowsMovesNotTurns) {
    engine::TestWorld w;
    auto& parent = w.Create("P");
    auto& child = w.Create("C");
    child.transform().SetParent(&parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.AddComponent<FollowParent>();
    parent.transform().SetPosition(Vec3{2, 3, 0});
    parent.transform().SetRotation(90);
    w.Step();
    EXPECT_LT(Vec2::Distance(child.transform().position().xy(), {3, 3}), 1e-4f);
    w.Create("Lonely").AddComponent<FollowParent>();
    EXPECT_TRUE(w.SawWarning("Object Lonely has attached 'FollowParent' script, but it hasn't parent"));
}

// More than two fingers reload the scene once, on their landing, not every frame they stay down.
TEST(Restart, ThreeFingersReloadOnce) {
    engine::TestWorld w;
    int loads = 0;
    engine::SceneManager::RegisterScene("restart test", [](engine::Scene& s) {
        engine::GameObject::Create("R", &s).AddComponent<Restart>();
    });
    engine::SceneManager::LoadScene("restart test");
    auto sub =
        engine::SceneManager::sceneLoaded().Add([&](engine::Scene&, engine::LoadSceneKind) { ++loads; });
    w.Step();
    for (int f = 0; f < 3; ++f)
        Input::InjectTouch(f, {100.f + 50 * f, 100}, engine::TouchPhase::Began);
    w.Step(30);
    EXPECT_EQ(loads, 1);
    Input::InjectTouch(2, {200, 100}, engine::TouchPhase::Ended);
    w.Step(3);
    Input::InjectTouch(2, {200, 100}, engine::TouchPhase::Began);
    w.Step(3);
    EXPECT_EQ(loads, 2) << "a new landing reloads again";
    for (int f = 0; f < 3; ++f)
        Input::InjectTouch(f, {100.f + 50 * f, 100}, engine::TouchPhase::Ended);
    w.Step();
    engine::SceneManager::sceneLoaded().Remove(sub);
}
