/*
 * Drives MgrLevel through its load modes, with scenes taken from the build or from bundles, and
 * compares what happened with an expected sequence. LevelWorld registers three scenes, starts in
 * "Start" and attaches a FlowProbe that survives scene loads and records reads, fades, the
 * clean-up and loads as strings. A test requests a load, steps simulated time, and checks the
 * trace, the active scene and the _IsLoading flag, which guards against overlapping requests. The
 * later tests cover refusals, failed reads and what the clean-up removes.
 */
#include "app/MgrLevel.hpp"

#include <gtest/gtest.h>

#include "AppTestSupport.hpp"
#include "app/FadeScene.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrTool.hpp"
#include "engine/ui/UIEventListener.hpp"
#include "engine/ui/UISprite.hpp"
#include "engine/ui/UITexture.hpp"
#include "screens/QuitApp.hpp"
#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::GameObject;
using engine::TestWorld;

namespace {

// Writes down, in order, what a loading flow does: bundle reads, fades, the clean-up and scene loads.
class FlowProbe : public engine::Component {
public:
    std::vector<std::string> trace;
    // cleanupAt is counted from requestedAt and stays -1 until a clean-up has been seen.
    double requestedAt = 0, cleanupAt = -1;
    // Stays -1 if no FadeScene existed when Target was loaded, which is how the unfaded flows end.
    float alphaAtTarget = -1;

    // The clean-up and the scene loads report themselves through listeners, so their entries are
    // exact. Both lambdas hold this object, which therefore has to live as long as the level
    // manager keeps calling them.
    void Watch(MgrLevel& level) {
        level_ = &level;
        level.AddLeaveSceneListener([this](const std::string&) {
            trace.push_back("cleanup");
            cleanupAt = engine::Time::time() - requestedAt;
        });
        engine::SceneManager::sceneLoaded().Add(*this, [this](engine::Scene& s, engine::LoadSceneKind) {
            trace.push_back("load:" + s.name());
            // The alpha is taken at the moment Target appears, to tell whether the swap was hidden
            // behind white.
            if (s.name() == "Target")
                if (auto* f = GameObject::FindObjectOfType<FadeScene>()) alphaAtTarget = f->alpha();
        });
    }

protected:
    // Reads and fades have no event to listen to, so they are found by comparing with the last
    // frame. Running in LateUpdate means that changes made in the same frame's Update are already
    // visible.
    void LateUpdate() override {
        if (level_ && level_->_Download && level_->_Download != lastRead_) {
            lastRead_ = level_->_Download;
            trace.push_back(lastRead_->cached() ? "cached-read" : "read");
        }
        if (auto* f = GameObject::FindObjectOfType<FadeScene>(); f && f->_Direction != lastDirection_) {
            lastDirection_ = f->_Direction;
            trace.push_back(f->_Direction > 0 ? "white" : "clear");
        }
    }

private:
    engine::Ref<MgrLevel> level_;
    // Holding the request keeps it alive, so a later request cannot reuse its address and be
    // mistaken for this one.
    std::shared_ptr<engine::AssetBundleRequest> lastRead_;
    // Zero is neither direction, so the first fade seen is recorded whichever way it goes.
    float lastDirection_ = 0;
};

// Marks content of the "Start" scene. Whether an instance survives, vanishes or is replaced tells
// what became of that scene.
class OldSceneThing : public engine::Component {};

struct LevelWorld {
    TestWorld world;
    engine::TempDir bundles;
    MgrLevel* level = nullptr;
    FlowProbe* probe = nullptr;

    // The app is registered with the wanted asset type and the scenes are known before "Start" is
    // loaded. The probe comes last, so loading "Start" itself does not appear in its trace.
    explicit LevelWorld(AssetType assets = AssetType::Resource) {
        RegisterTestApp({.assets = assets});
        engine::SceneManager::RegisterScene(
            "Start", [](engine::Scene& s) { GameObject::Create("thing", &s).AddComponent<OldSceneThing>(); });
        engine::SceneManager::RegisterScene("Target",
                                            [](engine::Scene& s) { GameObject::Create("target", &s); });
        engine::SceneManager::RegisterScene("Loading",
                                            [](engine::Scene& s) { GameObject::Create("loading", &s); });
        engine::SceneManager::LoadScene("Start");
        level = App::Level();
        level->_BundleRoot = "file://" + bundles.path().string() + "/";
        GameObject& p = GameObject::Create("probe");
        // Without this the probe would be destroyed by the first load it is meant to record.
        engine::DontDestroyOnLoad(p);
        probe = &p.AddComponent<FlowProbe>();
        probe->Watch(*level);
    }
    // A scene bundle is a zip whose manifest lists the scenes it holds. The manifest is passed
    // separately from the file name, so a test can ship a bundle that exists but does not contain
    // the scene.
    void ShipSceneBundle(const std::string& scene, const std::string& manifest) {
        engine::ZipWriter zip;
        zip.Add("bundle.json", manifest);
        ASSERT_TRUE(zip.Write(bundles.path() / (scene + MgrBundle::BundleExtension)));
    }
    bool Load(const std::string& scene, float delay, LoadMode mode) {
        // Stamped before the request, so that the delay measured by the probe includes everything
        // LoadLevel does.
        probe->requestedAt = engine::Time::time();
        return level->LoadLevel(scene, delay, mode);
    }
};

const char* ModeName(LoadMode m) {
    // Indexed by the enum's value, so the order must follow LoadMode exactly. A mode added there
    // needs its name here, or the lookup runs past the end.
    static const char* names[] = {"Default",
                                  "FadeAsync",
                                  "StreamAsync",
                                  "StreamFadeAsync",
                                  "LoadingFadeAsync",
                                  "LoadingStreamFadeAsync",
                                  "LoadingCacheStreamFadeAsync",
                                  "LoadingCacheStreamFadeInAsync"};
    return names[static_cast<int>(m)];
}

using Trace = std::vector<std::string>;
const Trace kDirect = {"cleanup", "load:Target"};
const Trace kFade = {"white", "cleanup", "load:Target", "clear"};
// Going through Loading takes two full fades but only one clean-up, before the first swap; by the
// second there is only the Loading scene to leave.
const Trace kViaLoading = {"white", "cleanup", "load:Loading", "clear", "white", "load:Target", "clear"};
// The same path without the last "clear": the screen is left white for the new scene to uncover.
const Trace kViaLoadingNoFadeIn = {"white", "cleanup", "load:Loading", "clear", "white", "load:Target"};
// Takes the trace by value, so the shared constants above are not changed by the insertion.
Trace ReadFirst(const char* read, Trace t) {
    t.insert(t.begin(), read);
    return t;
}

}  // namespace

TEST(MgrLevel, EveryModeAndAssetTypeRunsItsFlowInOrder) {
    struct Case {
        LoadMode mode;
        AssetType assets;
        Trace trace;
        float cleanupAfter;  // seconds after the request, at least
        bool whiteAtTarget;
        bool endsWhite;
    };
    using enum LoadMode;
    const AssetType R = AssetType::Resource, B = AssetType::Bundle;
    // Only the streaming modes read a bundle, and only when the assets are bundles; with built-in
    // assets they follow the same steps as their plain counterparts. Clean-up is expected at 0.2
    // s, the requested delay, when nothing fades, and at 0.5 s when the screen has to turn white
    // first.
    const Case cases[] = {
        {Default, R, kDirect, 0.2f, false, false},
        {FadeAsync, R, kFade, 0.5f, true, false},
        {StreamAsync, R, kDirect, 0.2f, false, false},
        {StreamFadeAsync, R, kFade, 0.5f, true, false},
        {LoadingFadeAsync, R, kViaLoading, 0.5f, true, false},
        {LoadingStreamFadeAsync, R, kViaLoading, 0.5f, true, false},
        {LoadingCacheStreamFadeAsync, R, kViaLoading, 0.5f, true, false},
        {LoadingCacheStreamFadeInAsync, R, kViaLoadingNoFadeIn, 0.5f, true, true},
        {Default, B, kDirect, 0.2f, false, false},
        {FadeAsync, B, kFade, 0.5f, true, false},
        {StreamAsync, B, ReadFirst("read", kDirect), 0.2f, false, false},
        {StreamFadeAsync, B, ReadFirst("read", kFade), 0.5f, true, false},
        {LoadingFadeAsync, B, kViaLoading, 0.5f, true, false},
        // This flow turns to white without waiting, so the target appears through a thin veil.
        {LoadingStreamFadeAsync, B, ReadFirst("read", kViaLoading), 0.5f, false, false},
        {LoadingCacheStreamFadeAsync, B, ReadFirst("cached-read", kViaLoading), 0.5f, true, false},
        {LoadingCacheStreamFadeInAsync, B, ReadFirst("cached-read", kViaLoadingNoFadeIn), 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + (c.assets == B ? " / Bundle" : " / Resource"));
        LevelWorld w(c.assets);
        // Shipped for the Resource cases too: their traces contain no read, which shows that the
        // file is left alone even when it is there.
        w.ShipSceneBundle("Target", R"({"scenes": ["Target"]})");
        std::string requested;
        w.level->AddLoadRequestListener([&](const std::string& s) { requested = s; });

        ASSERT_TRUE(w.Load("Target", 0.2f, c.mode));
        // No frame has been stepped yet, so the request listener must have been called from inside
        // LoadLevel.
        EXPECT_EQ(requested, "Target");
        EXPECT_TRUE(w.level->_IsLoading);
        // Long enough for the slowest flow, with two fades and the stay in Loading, to finish.
        w.world.StepSeconds(4.f);

        EXPECT_EQ(w.probe->trace, c.trace);
        // The lower limit allows a millisecond for rounding and the upper one a few frames. For a
        // case of 0.5 s the clean-up must fall between 0.499 and 0.55 s.
        EXPECT_GE(w.probe->cleanupAt, c.cleanupAfter - 1e-3);
        EXPECT_LT(w.probe->cleanupAt, c.cleanupAfter + 0.05);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Target");
        EXPECT_FALSE(w.level->_IsLoading);
        if (c.whiteAtTarget) {
            EXPECT_GE(w.probe->alphaAtTarget, 0.9f);
        }
        if (auto* fade = GameObject::FindObjectOfType<FadeScene>()) {
            EXPECT_FLOAT_EQ(fade->alpha(), c.endsWhite ? 1.f : 0.f);
        } else {
            // The direct flows may never create a FadeScene. Its absence is accepted only where no
            // white screen was expected.
            EXPECT_FALSE(c.whiteAtTarget);
        }
        if (w.level->_Download && w.level->_Download->assetBundle()) {
            EXPECT_FALSE(w.level->_Download->assetBundle()->isLoaded());  // unloaded after use
        }
        EXPECT_EQ(w.level->_SceneLoad, nullptr);
    }
}

TEST(MgrLevel, ASecondRequestWhileLoadingIsRefusedWithoutSideEffects) {
    LevelWorld w;
    engine::Ref<GameObject> backKey(&w.world.Create("QuitApp"));
    backKey->AddComponent<QuitApp>();
    int requests = 0;
    w.level->AddLoadRequestListener([&](const std::string&) { ++requests; });
    EXPECT_TRUE(w.Load("Target", 0, LoadMode::FadeAsync));
    w.world.Step();
    // Accepting a request removes the QuitApp component's object; this handle reading false is the
    // proof.
    EXPECT_FALSE(backKey);  // the back key does nothing while the load runs
    // A new back key is created during the load, to show that the refused request below does not
    // repeat the removal.
    engine::Ref<GameObject> newKey(&w.world.Create("QuitApp"));
    newKey->AddComponent<QuitApp>();
    EXPECT_FALSE(w.Load("Loading", 0, LoadMode::Default));
    w.world.Step();
    EXPECT_TRUE(newKey);  // a refused request touches nothing
    EXPECT_EQ(requests, 1);
    // The refused request must not overwrite the target either, or the running load would end in
    // the wrong scene.
    EXPECT_EQ(w.level->_TargetScene, "Target");
    w.world.StepSeconds(2.f);
    EXPECT_EQ(w.probe->trace, kFade);
    EXPECT_TRUE(w.Load("Loading", 0, LoadMode::Default));  // free again after the load
}

TEST(MgrLevel, AZeroDelayStillCleansUpOnALaterFrame) {
    LevelWorld w;
    ASSERT_TRUE(w.Load("Target", 0, LoadMode::Default));
    // Even with no delay nothing happens inside the call, so code that runs after LoadLevel in the
    // same frame still has its scene. The clean-up and the load then both come in the next step.
    EXPECT_TRUE(w.probe->trace.empty());
    w.world.Step();
    EXPECT_EQ(w.probe->trace, kDirect);
}

// The clean-up cancels the pending calls, timers and effects of MgrTool, yet the loader uses a
// delayed call of the same kind to reset _IsLoading. It works because that call is made after the
// clean-up. Scheduled earlier, it would be cancelled with the rest and every later request
// refused.
TEST(MgrLevel, OldSceneDelayedCallsTimersAndEffectsNeverFireButTheBusyClearDoes) {
    LevelWorld w;
    GameObject* thing = GameObject::Find("thing");
    ASSERT_NE(thing, nullptr);
    MgrTool* tool = App::Tool();
    bool delayed = false;
    int timer = 0;
    tool->DelayCall(0.4f, [&] { delayed = true; });
    tool->AddRandomTimer(
        App::Instance()->gameObject(), [&] { ++timer; }, 0.3f, 0.3f);
    tool->Bounce(*thing, 1.f);
    ASSERT_TRUE(w.Load("Target", 0, LoadMode::Default));
    w.world.Step(2);
    EXPECT_TRUE(w.level->_IsLoading);
    w.world.StepSeconds(0.35f);
    EXPECT_FALSE(w.level->_IsLoading);  // the loader's own 0.3 s call came after the clean-up
    // Well past the 0.4 s call and the 0.3 s timer, so neither is merely late.
    w.world.StepSeconds(1.5f);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(timer, 0);
    EXPECT_TRUE(tool->_ShakeLists.empty());
}

// The flag is released a short time after Loading appears, while Target is still to come. The
// scene check at the end confirms that the loader is free although the second half of the trip has
// not been made.
TEST(MgrLevel, ViaLoadingANewRequestIsAcceptedOnceLoadingHasBeenUpForALittle) {
    LevelWorld w;
    ASSERT_TRUE(w.Load("Target", 0, LoadMode::LoadingFadeAsync));
    // Stepped frame by frame, because the moment Loading appears depends on the fade before it and
    // the 0.35 s below must be counted from there.
    while (std::find(w.probe->trace.begin(), w.probe->trace.end(), "load:Loading") == w.probe->trace.end())
        w.world.Step();
    EXPECT_TRUE(w.level->_IsLoading);
    w.world.StepSeconds(0.35f);
    EXPECT_FALSE(w.level->_IsLoading);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
}

// The read fails in each bundle flow, and in the last case it succeeds but the bundle lacks the
// scene. Every case must log one error, load "Start" afresh, end on a cleared screen and leave the
// loader ready.
TEST(MgrLevel, AFailedBundleReadIsLoggedAndNeverStrandsTheGame) {
    struct Case {
        LoadMode mode;
        bool ship;  // a bundle that exists but lacks the scene
    };
    const Case cases[] = {{LoadMode::StreamAsync, false},
                          {LoadMode::StreamFadeAsync, false},
                          {LoadMode::LoadingStreamFadeAsync, false},
                          {LoadMode::LoadingCacheStreamFadeAsync, false},
                          {LoadMode::LoadingCacheStreamFadeInAsync, false},
                          {LoadMode::StreamFadeAsync, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + (c.ship ? " (bundle without the scene)" : ""));
        LevelWorld w(AssetType::Bundle);
        w.world.ExpectError(c.ship ? "holds no scene \"Target\"" : "Cannot read bundle");
        if (c.ship) w.ShipSceneBundle("Target", R"({"scenes": ["Elsewhere"]})");
        // A Ref to the original object tells a reloaded "Start" from one that was never left: the
        // old instance must be gone and a new one present.
        engine::Ref<OldSceneThing> old(GameObject::FindObjectOfType<OldSceneThing>());
        ASSERT_TRUE(w.Load("Target", 0, c.mode));
        w.world.StepSeconds(3.f);
        EXPECT_EQ(w.world.errors().size(), 1u);
        // The clean-up had taken the old screen apart: the scene the load started from comes back.
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
        EXPECT_FALSE(old) << "a fresh copy of the start scene";
        EXPECT_NE(GameObject::FindObjectOfType<OldSceneThing>(), nullptr);
        EXPECT_EQ(w.probe->trace.back(), "clear");
        EXPECT_FALSE(w.level->_IsLoading);
        if (auto* fade = GameObject::FindObjectOfType<FadeScene>()) {
            EXPECT_FLOAT_EQ(fade->alpha(), 0.f);
        }
        // Default reads no bundle even with bundle assets, so this retry can succeed without a
        // usable file having been shipped.
        EXPECT_TRUE(w.Load("Target", 0, LoadMode::Default));
        w.world.Step(2);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Target");
    }
}

// An unknown scene is refused before anything of the current scene goes: its back key, widgets and
// objects stay, and the loader takes the next request.
TEST(MgrLevel, AnUnknownSceneIsRefusedBeforeAnyTeardown) {
    // Covers each mode with both asset types, 16 worlds in all. The loop depends on
    // LoadingCacheStreamFadeInAsync being the last value of LoadMode.
    for (int m = 0; m <= static_cast<int>(LoadMode::LoadingCacheStreamFadeInAsync); ++m) {
        for (AssetType assets : {AssetType::Resource, AssetType::Bundle}) {
            const LoadMode mode = static_cast<LoadMode>(m);
            SCOPED_TRACE(std::string(ModeName(mode)) + (assets == AssetType::Bundle ? " bundle" : ""));
            LevelWorld w(assets);
            w.world.ExpectError("No scene named \"Nowhere\": the load is refused");
            GameObject& back = GameObject::Create("Back");
            back.AddComponent<QuitApp>();
            engine::UISprite& widget = GameObject::Create("Widget").AddComponent<engine::UISprite>();
            engine::Ref<OldSceneThing> old(GameObject::FindObjectOfType<OldSceneThing>());
            std::vector<std::string> requested;
            w.level->AddLoadRequestListener([&](const std::string& s) { requested.push_back(s); });
            EXPECT_FALSE(w.Load("Nowhere", 0, mode));
            EXPECT_TRUE(w.world.SawError("No scene named \"Nowhere\": the load is refused"));
            // A second passes before the checks, so that a teardown or fade merely postponed by
            // the refused request would also be caught.
            w.world.StepSeconds(1.f);
            EXPECT_FALSE(w.level->_IsLoading);
            EXPECT_TRUE(w.probe->trace.empty()) << "no fade, no clean-up, no load";
            EXPECT_TRUE(requested.empty());
            EXPECT_NE(GameObject::FindObjectOfType<QuitApp>(), nullptr) << "the back key still works";
            // The address is compared, not just the presence, so a widget removed and rebuilt
            // would not pass.
            EXPECT_EQ(GameObject::FindObjectOfType<engine::UISprite>(), &widget);
            EXPECT_TRUE(old);
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
            EXPECT_TRUE(w.Load("Target", 0, LoadMode::Default)) << "the next request is taken";
        }
    }
}

TEST(MgrLevel, AfterAFadeInLessLoadTheScreenStaysWhiteUntilTheSceneFadesItselfIn) {
    LevelWorld w;
    ASSERT_TRUE(w.Load("Target", 0, LoadMode::LoadingCacheStreamFadeInAsync));
    w.world.StepSeconds(5.f);
    // Five seconds exceed the whole flow, so the white is a resting state and not a fade caught
    // halfway.
    EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 1.f);
    FadeScene::FadeFromWhite();
    w.world.StepSeconds(0.2f);
    // Halfway through, the alpha must lie strictly between the ends, which rules out a jump to
    // clear. By 0.4 s the fade must be complete.
    EXPECT_GT(FadeScene::Instance()->alpha(), 0.f);
    EXPECT_LT(FadeScene::Instance()->alpha(), 0.6f);
    w.world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 0.f);
    // The veil has to be persistent, or it would vanish with the old scene and reveal the swap it
    // is meant to cover.
    EXPECT_TRUE(FadeScene::Instance()->gameObject().scene().isPersistent());
}

TEST(MgrLevel, CleanUpRemovesUiWidgetsAndClickListenersEverywhereButKeepsTheirObjects) {
    LevelWorld w;
    GameObject& button = w.world.Create("button");
    button.AddComponent<engine::UISprite>();
    // Get attaches the listener to the button, so its absence after the clean-up means it was
    // removed.
    engine::UIEventListener::Get(button);
    GameObject& kept = w.world.Create("kept");
    // A persistent object is included because no scene unload would ever remove its widget; the
    // clean-up has to reach it by itself.
    engine::DontDestroyOnLoad(kept);
    kept.AddComponent<engine::UITexture>();
    // Called directly with no load following, so whatever disappears was taken by the clean-up
    // alone. The components must be gone at once, without a frame being stepped.
    w.level->CleanUpBeforeLoad();
    EXPECT_EQ(button.GetComponent<engine::UISprite>(), nullptr);
    EXPECT_EQ(button.GetComponent<engine::UIEventListener>(), nullptr);
    EXPECT_EQ(kept.GetComponent<engine::UITexture>(), nullptr);
    EXPECT_NE(GameObject::Find("button"), nullptr);
}
