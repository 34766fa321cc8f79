/*
 * Checks when a renderer tells the components on its object that it came into or left the view.
 * Each scene is built in memory and advanced with Step, and a small listener writes what it hears
 * into a vector that is compared whole, so order and repeats count too. Building a scene fires
 * nothing; the first callback comes out of a Step, which is why changes are made between two Steps
 * and checked after the second. The last test swaps the listener for one that destroys its
 * counterpart from inside the callback.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.hpp"

namespace engine::test {

namespace {
// Lists the visibility callbacks its object heard.
class VisibilityLog : public Component {
public:
    // Borrowed from the test scene. Set it before the first Step, since both handlers write
    // through it.
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override { log->push_back("invisible"); }
};

struct Scene1 {
    TestWorld w;  // None backend: nothing drawn, visibility still tracked
    std::vector<std::string> log;
    SpriteRenderer* sprite = nullptr;
    explicit Scene1(Vec3 at = {}) {
        MakeCamera(w, Color::Black(), 5);
        sprite = &MakeSprite(w, SolidTexture(100, 100), at);
        sprite->gameObject().AddComponent<VisibilityLog>().log = &log;
    }
    using Log = std::vector<std::string>;
};
}  // namespace

TEST(Visibility, FiresOnTheFirstFrameInView) {
    Scene1 s;
    EXPECT_TRUE(s.log.empty());
    s.w.Step();
    EXPECT_EQ(s.log, Scene1::Log{"visible"});
    EXPECT_TRUE(s.sprite->isVisible());
    // Three more frames in view add no entry: the callback marks a change of state, not each
    // visible frame.
    s.w.Step(3);
    EXPECT_EQ(s.log, Scene1::Log{"visible"});
}

TEST(Visibility, LeavingAndReenteringTheView) {
    Scene1 s({50, 0, 0});  // far right of a view 17.8 units wide
    s.w.Step();
    EXPECT_TRUE(s.log.empty());
    // The sprite is 1 unit wide, so it spans 8.1 to 9.1 here: partly in view is enough to count as
    // visible.
    s.sprite->transform().SetPosition(Vec3(8.6f, 0, 0));  // its left edge just inside x = 8.89
    s.w.Step();
    s.sprite->transform().SetPosition(Vec3(9.5f, 0, 0));  // left edge at 9.0: gone
    s.w.Step();
    s.sprite->transform().SetPosition(Vec3(0, 0, 0));
    s.w.Step();
    EXPECT_EQ(s.log, (Scene1::Log{"visible", "invisible", "visible"}));
}

TEST(Visibility, DisableDeactivateAndDestroySayInvisible) {
    struct Case {
        const char* name;
        void (*act)(SpriteRenderer&);
    } cases[] = {
        {"renderer disabled", [](SpriteRenderer& r) { r.SetEnabled(false); }},
        {"object deactivated", [](SpriteRenderer& r) { r.gameObject().SetActive(false); }},
        {"object destroyed", [](SpriteRenderer& r) { Destroy(r.gameObject()); }},
        {"renderer destroyed", [](SpriteRenderer& r) { Destroy(r); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene1 s;
        s.w.Step();
        // Acts between frames; the Step after it lets destruction or a state change that waits for
        // the frame take effect before the log is read.
        c.act(*s.sprite);
        s.w.Step();
        EXPECT_EQ(s.log, (Scene1::Log{"visible", "invisible"}));
    }
}

TEST(Visibility, CameraDisabledHidesEverything) {
    Scene1 s;
    s.w.Step();
    Camera::main()->SetEnabled(false);
    s.w.Step();
    EXPECT_EQ(s.log, (Scene1::Log{"visible", "invisible"}));
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Visibility, SceneTeardownIsSilent) {
    std::vector<std::string> log;
    {
        Scene1 s;
        s.w.Step();
        SceneManager::LoadScene("Test");
        // Copied out because s and its log end with this block.
        log = s.log;
    }
    EXPECT_EQ(log, Scene1::Log{"visible"});
}

TEST(Visibility, AHandlerDestroyingAnotherListenerImmediatelyIsSafe) {
    // Whichever callback runs first destroys its target at once; the target must hear nothing more.
    class Killer : public Component {
    public:
        // Refs rather than plain pointers, so that get() yields null once the target is destroyed.
        // Each case sets one of the two and leaves the other empty.
        Ref<GameObject> victimObject;
        Ref<Component> victimComponent;
        int* heard = nullptr;
        void OnBecameVisible() override {
            ++*heard;
            if (auto* g = victimObject.get()) DestroyImmediate(*g);
            if (auto* c = victimComponent.get()) DestroyImmediate(*c);
        }
    };
    struct Case {
        const char* name;
        bool sameObject;
    } cases[] = {{"other object", false}, {"sibling component", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        MakeCamera(w, Color::Black(), 5);
        auto& a = MakeSprite(w, SolidTexture(100, 100), {}).gameObject();
        // In the sibling case b is a itself, so both Killers sit on one object.
        auto& b = c.sameObject ? a : MakeSprite(w, SolidTexture(100, 100), {1, 0, 0}).gameObject();
        int heard = 0;
        auto& ka = a.AddComponent<Killer>();
        auto& kb = b.AddComponent<Killer>();
        ka.heard = kb.heard = &heard;
        if (c.sameObject) {
            ka.victimComponent = &kb;
            kb.victimComponent = &ka;
        } else {
            ka.victimObject = &b;
            kb.victimObject = &a;
        }
        w.Step();
        // The targets are symmetric, so the count is 1 whichever Killer runs first; 2 would mean
        // that a destroyed one was still called.
        EXPECT_EQ(heard, 1);
        w.Step();
        EXPECT_EQ(heard, 1);
    }
}

}  // namespace engine::test
