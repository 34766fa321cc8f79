/*
 * Exercises MgrAudio, and the AE_Audio animation hooks on top of it, against real WAV files of
 * known length, so that stepping simulated time past a clip's end shows what is released. Each
 * test builds an AudioWorld, plays by clip name, steps the world and then looks at the live
 * objects and at SoundTable, ReserveTable or AssetTable. Plain one-shots are in no table, tracked
 * sounds are found again by name, and reserved sounds survive scene loads. Sources are mostly held
 * in Ref handles, which read false once their target is destroyed, where a raw pointer would
 * dangle.
 */
#include "app/MgrAudio.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "AppTestSupport.hpp"
#include "app/AE_Audio.hpp"
#include "app/MgrBundle.hpp"
#include "app/MgrLevel.hpp"
#include "engine/render/Camera.hpp"
#include "support/TestWorld.hpp"
#include "support/ZipWriter.hpp"

using engine::AudioSource;
using engine::GameObject;
using engine::TestWorld;

namespace {

// Clips of known length in a folder mounted beside the game's assets.
struct AudioWorld {
    TestWorld world;
    engine::TempDir clips;
    MgrAudio* audio;
    // The clips are written and mounted before the app is registered and its audio manager
    // fetched. "Next" is an empty scene that gives the tests somewhere to go when they need the
    // current scene unloaded.
    AudioWorld() {
        std::filesystem::create_directories(clips.path() / "Audios");
        Write("Audios/test_short.wav", 0.5f);
        Write("Audios/test_long.wav", 2.f);
        Write("Audios/test_a.wav", 0.3f);
        Write("Audios/test_b.wav", 0.3f);
        Write("Audios/test_c.wav", 0.3f);
        MountExtraAssets(clips.path());
        RegisterTestApp();
        audio = App::Audio();
        engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    }
    // The destructor body runs before the members are destroyed, so the folder is unmounted while
    // it still exists on disk.
    ~AudioWorld() { UnmountExtraAssets(clips.path()); }
    void Write(const std::string& file, float seconds) {
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the next step. Binary mode keeps the WAV bytes from being altered by newline
        // translation.
        std::ofstream(clips.path() / file, std::ios::binary) << engine::MakeWav(seconds);
    }
};

// Counts objects by exact name over the loaded scenes. An object already queued for destruction
// counts as gone, so the result does not depend on when in the frame the engine frees it.
int CountNamed(const std::string& name) {
    int n = 0;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& s) {
        for (auto& o : s.objects())
            if (o->name() == name && !o->destroyPending()) ++n;
    });
    return n;
}

// A renderer of a fixed square, so visibility against a camera is real.
class Square : public engine::Renderer {
public:
    void Draw(engine::DrawList&) override {}
    // A one-unit square centred on the object: at x = 100 it spans 99.5 to 100.5, so moving the
    // transform is enough to take it off the screen.
    engine::Rect Bounds() const override {
        auto p = transform().position();
        return {p.x - 0.5f, p.y - 0.5f, 1, 1};
    }
};

}  // namespace

TEST(MgrAudio, AMissingClipWarnsWithItsNameAndPlaysNothing) {
    AudioWorld w;
    EXPECT_EQ(w.audio->PlayOneShot("no_such_clip"), nullptr);
    EXPECT_EQ(w.audio->Play("no_such_clip", true, 1.f, 1.f), nullptr);
    EXPECT_TRUE(w.world.SawWarning("There is no this audio clip : no_such_clip"));
    // The refusal leaves no silent object behind under the name a played clip would have had.
    EXPECT_EQ(CountNamed("Audio:no_such_clip"), 0);
}

TEST(MgrAudio, OneShotsHangUnderAudioRootAndGoAfterTheirLength) {
    AudioWorld w;
    AudioSource* s = w.audio->PlayOneShot("test_short", 0.5f, 1.f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Audio:test_short");
    ASSERT_NE(s->transform().parent(), nullptr);
    EXPECT_EQ(s->transform().parent()->gameObject().name(), "Audio Root");
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_EQ(w.audio->SoundTable.count("test_short"), 0u);  // not tracked
    // The clip lasts 0.5 s: at 0.4 s its object must still exist, and at 0.6 s it must be gone.
    w.world.StepSeconds(0.4f);
    EXPECT_EQ(CountNamed("Audio:test_short"), 1);
    w.world.StepSeconds(0.2f);
    EXPECT_EQ(CountNamed("Audio:test_short"), 0);
}

TEST(MgrAudio, PlayingATrackedNameAgainRestartsTheSameSource) {
    AudioWorld w;
    AudioSource* first = w.audio->Play("test_long", false, 0.8f, 1.f);
    ASSERT_NE(first, nullptr);
    w.world.StepSeconds(0.5f);
    // The arguments differ from the first call on purpose. The existing source comes back and the
    // new loop flag, volume and last value are ignored.
    EXPECT_EQ(w.audio->Play("test_long", true, 0.2f, 2.f), first);  // alive and playing: nothing new
    EXPECT_EQ(CountNamed("Audio:test_long"), 1);
    first->Stop();
    AudioSource* again = w.audio->Play("test_long", true, 0.2f, 2.f);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->isPlaying());
    // Half a second had been played before the stop, so a time near zero proves a restart from the
    // beginning and not a resume.
    EXPECT_LT(again->time(), 0.05f);
    EXPECT_FLOAT_EQ(again->volume(), 0.8f);  // old settings kept
    EXPECT_FALSE(again->loop);
}

TEST(MgrAudio, ATrackedSoundLeavesItsTableAfterItsLength) {
    AudioWorld w;
    // The raw pointer returned by Play is wrapped at once, because the source is destroyed during
    // the test and only a Ref can be asked about it afterwards.
    engine::Ref<AudioSource> s(w.audio->Play("test_short", false, 1.f, 1.f));
    ASSERT_TRUE(s);
    EXPECT_TRUE(w.audio->IsPlaying("test_short"));
    w.world.StepSeconds(0.6f);
    EXPECT_FALSE(s);
    EXPECT_EQ(w.audio->SoundTable.count("test_short"), 0u);
    EXPECT_FALSE(w.audio->IsPlaying("test_short"));
}

// Timeline: the first start at 0 s would end at 0.5 s. The sound is stopped at 0.3 s and replayed
// at 0.4 s, so its new end is 0.9 s. It must still play at 0.6 s and be gone at 1.0 s. A release
// left over from the first start would cut it at 0.5 s.
TEST(MgrAudio, ASoundStoppedAndReplayedIsNotCutAtItsFirstDeadline) {
    AudioWorld w;
    engine::Ref<AudioSource> s(w.audio->Play("test_short", false, 1.f, 1.f));
    w.world.StepSeconds(0.3f);
    w.audio->Stop("test_short");
    w.world.StepSeconds(0.1f);
    EXPECT_EQ(w.audio->Play("test_short", false, 1.f, 1.f), s.get());
    w.world.StepSeconds(0.2f);  // past the first start's 0.5 s
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    w.world.StepSeconds(0.4f);
    EXPECT_FALSE(s);
}

// The looping source and the hosted one share a clip name, so a release that looked the sound up
// by name would take the wrong one. The hosted source must be removed from "cow" by itself,
// leaving the host object and the table entry alone.
TEST(MgrAudio, TheHostFormReleasesOnlyTheHostsOwnSource) {
    AudioWorld w;
    engine::Ref<AudioSource> looping(w.audio->Play("test_short", true, 1.f, 1.f));
    GameObject& host = w.world.Create("cow");
    AudioSource* hosted = w.audio->Play(host, "test_short", 0.7f);
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->gameObject().name(), "cow");
    EXPECT_EQ(w.audio->SoundTable["test_short"], looping);  // the existing entry stays
    // This is past the clip's 0.5 s. The looping source has no such end and has to come through
    // untouched.
    w.world.StepSeconds(0.7f);
    EXPECT_EQ(host.GetComponent<AudioSource>(), nullptr);  // source removed, host kept
    EXPECT_NE(GameObject::Find("cow"), nullptr);
    ASSERT_TRUE(looping);
    EXPECT_TRUE(looping->isPlaying());
}

TEST(MgrAudio, AfterASceneChangeALoopStartsAgainUnderANewAudioRoot) {
    AudioWorld w;
    engine::Ref<AudioSource> old(w.audio->Play("test_long", true, 1.f, 1.f));
    // AudioRoot is shared by the whole class and outlives any one scene, but the object it points
    // to does not. Keeping a Ref to the old root shows that it died with its scene, so the later
    // Play has to build a new one.
    engine::Ref<GameObject> oldRoot = MgrAudio::AudioRoot;
    ASSERT_TRUE(App::Level()->LoadLevel("Next", 0, LoadMode::Default));
    // LoadLevel only starts the change. The frames stepped here let the old scene go and "Next"
    // come up.
    w.world.Step(2);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldRoot);
    AudioSource* fresh = w.audio->Play("test_long", true, 1.f, 1.f);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->transform().parent()->gameObject().name(), "Audio Root");
    EXPECT_TRUE(fresh->isPlaying());
}

TEST(MgrAudio, ReservedSoundsOutliveSceneLoadsAndAreLookedUpAfterTheSoundTable) {
    AudioWorld w;
    engine::Ref<AudioSource> reserved(w.audio->PlayReserved("test_long"));
    ASSERT_TRUE(reserved);
    // A reserved sound has no parent. Under Audio Root it would be destroyed together with the
    // scene, as the previous test shows.
    EXPECT_EQ(reserved->transform().parent(), nullptr);
    ASSERT_TRUE(App::Level()->LoadLevel("Next", 0, LoadMode::Default));
    w.world.Step(2);
    ASSERT_TRUE(reserved);
    EXPECT_TRUE(w.audio->IsPlaying("test_long"));
    // A stopped entry in SoundTable decides before the playing reserved one.
    w.audio->Play("test_long", true, 1.f, 1.f);
    w.audio->Stop("test_long");
    // The same name is now in both tables. The stopped SoundTable entry is the one consulted, so
    // the answer is false even though the reserved source is still playing.
    EXPECT_FALSE(w.audio->IsPlaying("test_long"));
    EXPECT_TRUE(reserved->isPlaying());

    // With false the reserved sound does not loop, so it leaves the table and is destroyed after
    // its 0.5 s.
    engine::Ref<AudioSource> once(w.audio->PlayReserved("test_short", false));
    w.world.StepSeconds(0.6f);
    EXPECT_FALSE(once);
    EXPECT_EQ(w.audio->ReserveTable.count("test_short"), 0u);
}

// A scene load stops every delayed call of MgrTool; a reserved sound that does not loop still goes
// after its length, entry and object, whether it releases itself or is released by name.
TEST(MgrAudio, AReservedSoundIsReleasedAcrossASceneLoad) {
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "released by name" : "released after its length");
        AudioWorld w;
        // In the by-name round the sound loops, so it would never end by itself and only
        // ReleaseAfter can remove it. In the other round it plays once and has to release itself.
        engine::Ref<AudioSource> once(w.audio->PlayReserved("test_short", byName));
        ASSERT_TRUE(once);
        if (byName) w.audio->ReleaseAfter("test_short", 0.5f, true);
        ASSERT_TRUE(App::Level()->LoadLevel("Next", 0, LoadMode::Default));
        w.world.Step(2);
        // Without this check the test could pass with no scene load having happened, and so prove
        // nothing about surviving one.
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "Next");
        EXPECT_TRUE(once) << "kept across the load";
        EXPECT_EQ(w.audio->ReserveTable.count("test_short"), 1u);
        w.world.StepSeconds(0.6f);
        EXPECT_FALSE(once);
        EXPECT_EQ(w.audio->ReserveTable.count("test_short"), 0u);
        EXPECT_EQ(CountNamed("Audio:test_short"), 0);
    }
}

TEST(MgrAudio, PauseStopAndReleaseByName) {
    AudioWorld w;
    AudioSource* s = w.audio->Play("test_long", true, 1.f, 1.f);
    EXPECT_EQ(w.audio->Pause("test_long"), s);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(w.audio->Pause("unknown"), nullptr);
    engine::Ref<AudioSource> ref(s);
    // The source is paused and set to loop, so it never reaches a natural end. It must last
    // through 0.1 s and be gone by 0.3 s, on either side of the 0.2 s asked for.
    w.audio->ReleaseAfter("test_long", 0.2f);
    w.world.StepSeconds(0.1f);
    EXPECT_TRUE(ref);
    w.world.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(w.audio->SoundTable.empty());
}

TEST(MgrAudio, PlayRandomDrawsFromTheListAndRefusesAnEmptyOne) {
    AudioWorld w;
    EXPECT_EQ(w.audio->PlayRandom({}), nullptr);
    EXPECT_TRUE(w.world.SawWarning("PlayRandom"));
    std::set<std::string> seen;
    // With an even draw, the chance that 60 tries miss one of the three names is below one in a
    // billion, so the set comparison is stable in practice.
    for (int i = 0; i < 60; ++i) {
        AudioSource* s = w.audio->PlayRandom({"test_a", "test_b", "test_c"});
        ASSERT_NE(s, nullptr);
        seen.insert(s->gameObject().name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Audio:test_a", "Audio:test_b", "Audio:test_c"}));
    // Passing true makes the drawn sound a looping one that is entered in SoundTable. A list of
    // one name makes the draw certain, so the entry can be checked.
    AudioSource* tracked = w.audio->PlayRandom({"test_a"}, true);
    ASSERT_NE(tracked, nullptr);
    EXPECT_TRUE(tracked->loop);
    EXPECT_EQ(w.audio->SoundTable["test_a"], engine::Ref<AudioSource>(tracked));
}

TEST(MgrAudio, AssetClipsComeFromTheBundleNamedAfterTheClip) {
    AudioWorld w;
    engine::TempDir dir;
    engine::ZipWriter zip;
    zip.Add("bundle_moo.wav", engine::MakeWav(0.4f));
    // The file on disk has to use the same name mapping that the manager applies to the clip name,
    // or the bundle would not be found.
    ASSERT_TRUE(zip.Write(dir.path() / (MgrBundle::BundleNameFromPath("bundle_moo") + ".unity3d")));
    App::Bundle()->SetBundleRoot("file://" + dir.path().string() + "/");

    w.audio->PlayAsset("bundle_moo");
    // Loading runs over later frames, so nothing is in the table straight after the call.
    EXPECT_TRUE(w.audio->AssetTable.empty());
    w.world.Step(4);
    ASSERT_EQ(w.audio->AssetTable.count("bundle_moo"), 1u);
    engine::Ref<AudioSource> s = w.audio->AssetTable["bundle_moo"];
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    // The bundle is given back as soon as the clip has been taken from it, while the sound itself
    // goes on playing.
    EXPECT_FALSE(App::Bundle()->IsBundleLoaded("bundle_moo"));
    w.world.StepSeconds(0.6f);
    EXPECT_FALSE(s);
    EXPECT_TRUE(w.audio->AssetTable.empty());

    // Something that is not a sound clip is refused like a missing one.
    auto text = std::make_shared<engine::TextAsset>();
    EXPECT_EQ(w.audio->PlayAssetClip(text, "not_a_clip"), nullptr);
    EXPECT_TRUE(w.world.SawWarning("There is no this audio clip : not_a_clip"));
}

// Forgetting a sound and destroying it are separate things here: the entry goes at once, but its
// object stays in the scene. The reserved entry is left alone because such sounds are meant to
// cross scene changes.
TEST(MgrAudio, ClearAllForgetsSoundAndAssetTablesButKeepsReserved) {
    AudioWorld w;
    w.audio->Play("test_long", true, 1.f, 1.f);
    w.audio->PlayReserved("test_short");
    w.audio->ClearAll();
    EXPECT_TRUE(w.audio->SoundTable.empty());
    EXPECT_EQ(w.audio->ReserveTable.size(), 1u);
    EXPECT_EQ(CountNamed("Audio:test_long"), 1);  // the object dies with its scene, not here
}

TEST(AE_Audio, AnimationEventsPlayOnlyWhileTheSpriteIsOnScreen) {
    AudioWorld w;
    GameObject& cam = w.world.Create("camera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition(engine::Vec3{0, 0, -10});
    GameObject& duck = w.world.Create("duck");
    duck.AddComponent<Square>();
    AE_Audio& events = duck.AddComponent<AE_Audio>();
    w.world.Step(2);

    duck.transform().SetPosition(engine::Vec3{100, 0});
    w.world.Step(2);
    // The hook's string holds several clip names separated by spaces, and one of them is drawn.
    events.CallHook("PlayRandomOneShotIfVisible", {.s = "test_a test_b test_c"});
    events.CallHook("PlaySoundIfVisible", {.s = "test_a"});
    // Audio Root appears with the first sound that hangs under it, so its absence shows that
    // neither hook played anything.
    EXPECT_EQ(CountNamed("Audio Root"), 0);

    duck.transform().SetPosition(engine::Vec3{0, 0});
    w.world.Step(2);
    events.CallHook("PlayRandomOneShotIfVisible", {.s = "test_a test_b test_c"});
    // Which of the three clips is drawn is random, so only the sum is fixed: one hook call gives
    // exactly one sound.
    int played = CountNamed("Audio:test_a") + CountNamed("Audio:test_b") + CountNamed("Audio:test_c");
    EXPECT_EQ(played, 1);

    events.CallHook("PlayLoopSound", {.s = "test_long"});
    EXPECT_TRUE(w.audio->IsPlaying("test_long"));
    EXPECT_TRUE(w.audio->SoundTable["test_long"]->loop);
    events.CallHook("StopSound", {.s = "test_long"});
    EXPECT_FALSE(w.audio->IsPlaying("test_long"));
}
