/*
 * Builds the animator controllers of the farm animals out of picture poses. A clip is a list of
 * poses with durations, to which curves add movement and timed events add hooks called by name.
 * The cow, the sheep and the deer enter their states from any state by priority, the duck and the
 * frog follow fixed transitions between states, and the fish loops in a single state. Parameter,
 * state and event names are plain strings shared with the code that drives the animators, so a
 * rename has to be made on both sides. Each controller function builds a new graph on every call.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/scenery/AnimalContent.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::Vec2;

namespace scenery_animals {
namespace {

// Standing poses hang on their feet, so the object's height is the ground's height. Poses in the
// air or under water mostly use the centre, and clips that mix both have to make up for the change
// in height.
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kCentre{0.5f, 0.5f};

// The pivot belongs to the sprite, so one clip can change its anchor from frame to frame.
std::shared_ptr<engine::Sprite> Pose(const std::string& picture, Vec2 pivot = kBottom) {
    return engine::Sprite::Create(engine::Texture::LoadOrPlaceholder("Textures/Animals/" + picture), pivot);
}

struct Frame {
    std::string picture;
    float seconds;
    // Frames that stand on the ground can leave this out.
    Vec2 pivot = kBottom;
};

// A clip of poses, each shown for its seconds.
std::shared_ptr<AnimationClip> Clip(std::string name, const std::vector<Frame>& frames, bool loop) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    float t = 0;
    for (const auto& f : frames) {
        // A pose starts where the one before it ended: durations 0.8, 0.3 and 0.5 give starts at
        // 0, 0.8 and 1.1.
        c->AddSpriteFrame(t, Pose(f.picture, f.pivot));
        t += f.seconds;
    }
    // The last pose has no key after it, so only this length makes it last its own seconds. An
    // empty list gives a clip of length 0.
    c->length = t;
    c->loop = loop;
    return c;
}

// States entered by flags in priority order: state i is entered when its flag is on and no flag of
// an earlier entry is; with none on, the animal keeps its pose. Several entries may share a state.
struct Entry {
    const char* state;
    const char* flag;
};
// The list order is the priority, so moving an entry changes behaviour. In the deer's list, Walk
// needs its own flag on and both Jump and Eat off, while Jump, being first, needs only its own.
void AddByPriority(AnimatorController& ctl, const std::vector<Entry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The reference is used only until the next transition is added, so it does not matter if
        // the controller moves its transitions when it grows.
        auto& t = ctl.AddAnyStateTransition(entries[i].state).When(entries[i].flag);
        for (std::size_t j = 0; j < i; ++j)
            t.When(entries[j].flag, AnimatorConditionMode::IfNot);
    }
}

// The cow's and the sheep's graph: standing up wins, then the call, lying down, sleep, eating, walking.
std::shared_ptr<AnimatorController> Grazer(const std::string& name, const std::string& look,
                                           std::shared_ptr<AnimationClip> eat, const char* callHook,
                                           const char* callPose) {
    auto ctl = std::make_shared<AnimatorController>(name);
    for (const char* p : {"Walk", "Sleep", "Eat", "Up", "Call", "GotoRoom", "BackRoom"})
        ctl->AddParameter(p, AnimatorParameterType::Bool);
    // A one-shot, unlike the other parameters, which stay on until they are cleared.
    ctl->AddParameter("Down", AnimatorParameterType::Trigger);
    auto call = Clip(look + "Call",
                     {{look + callPose, 0.8f}, {look + "_stand", 0.3f}, {look + callPose, 0.5f}}, false);
    // Both hooks fire just after the call begins. The clip does not loop, so one call fires them
    // once. The first hook's name is passed in because the cow and the sheep use different ones.
    call->AddEvent(0.1f, callHook);
    call->AddEvent(0.1f, "GlassFull");
    auto sleep = Clip(look + "Sleep", {{look + "_sleep", 2}}, true);
    ctl->AddState("Stand", Clip(look + "Stand", {{look + "_stand", 1}}, true));
    ctl->AddState("Walk", Clip(look + "Walk", {{look + "_walk", 0.25f}, {look + "_stand", 0.25f}}, true));
    ctl->AddState("Eat", std::move(eat));
    ctl->AddState("Call", call);
    // Lying down ends on the sleeping pose and getting up starts from it, so Down, Sleep and Up
    // join without a jump.
    ctl->AddState("Down", Clip(look + "Down", {{look + "_stand", 0.3f}, {look + "_sleep", 0.3f}}, false));
    ctl->AddState("Sleep", sleep);
    ctl->AddState("Up", Clip(look + "Up", {{look + "_sleep", 0.4f}, {look + "_stand", 0.4f}}, false));
    // Going to the room and coming back have no state of their own: both flags lead to Up, so a
    // resting animal gets to its feet first. Being at the top, they also hold off every state
    // below while they are on.
    AddByPriority(*ctl, {{"Up", "Up"},
                         {"Up", "GotoRoom"},
                         {"Up", "BackRoom"},
                         {"Call", "Call"},
                         {"Down", "Down"},
                         {"Sleep", "Sleep"},
                         {"Eat", "Eat"},
                         {"Walk", "Walk"}});
    return ctl;
}

// Eating: head down chewing, head up, with a bite out of the patch each pass.
std::shared_ptr<AnimationClip> EatClip(std::string name, const std::string& look) {
    auto eat = Clip(std::move(name), {{look + "_eat", 0.7f}, {look + "_stand", 0.3f}}, true);
    // The bite falls inside the 0.7 s of chewing, and since the clip loops it comes once a second.
    eat->AddEvent(0.4f, "GlassBeHalf");
    return eat;
}

}  // namespace

// The hook's name has to keep this exact spelling, because events are matched by name.
std::shared_ptr<AnimatorController> CowController() {
    return Grazer("Cow", "cow", EatClip("CowEatAnimation", "cow"), "CowCAllAudio", "_call");
}

// Only the eating clip ignores the look: for "sheep_gray" the other clips use gray pictures while
// this one still shows the plain sheep.
std::shared_ptr<AnimatorController> SheepController(const std::string& look) {
    return Grazer("Sheep", look, EatClip("SheepEatAnimation", "sheep"), "PlayCallSound", "_bleat");
}

// For "sheep" this makes a clip named "sheepGrayEat" from the pictures "sheep_gray_eat" and
// "sheep_gray_stand", with the same bite event as the plain clip.
std::shared_ptr<AnimationClip> GrayEatClip(const std::string& animal) {
    return EatClip(animal + "GrayEat", animal + "_gray");
}

std::shared_ptr<AnimatorController> DeerController(const std::string& look) {
    auto ctl = std::make_shared<AnimatorController>("Deer");
    for (const char* p : {"Walk", "Eat", "Jump"})
        ctl->AddParameter(p, AnimatorParameterType::Bool);
    // One bound of a leap: the push-off sound and the speed over the bound; the deer rises and lands.
    auto leap = Clip(look + "Leap", {{look + "_leap", 0.6f, kCentre}, {look + "_stand", 0.2f}}, true);
    // The speed changes follow the bound: three hooks during the flight, then the last at 0.55 s,
    // just before the landing pose at 0.6 s. The clip loops, so a long run repeats the whole set
    // every 0.8 s.
    leap->AddEvent(0, "PlayRunAwaySound")
        .AddEvent(0.1f, "SetJumpSpeed6")
        .AddEvent(0.2f, "SetJumpSpeed9")
        .AddEvent(0.35f, "SetJumpSpeed10")
        .AddEvent(0.55f, "SetJumpSpeed4B");
    // The leaping picture is anchored at its centre, so it needs 0.85 of height to clear the
    // ground, and 1.15 at the top of the arc. At 0.6 s the pose changes to one anchored at the
    // feet, so the height drops to 0 within 0.01 s; a slower drop would show the deer standing in
    // the air.
    leap->SetCurve(
        engine::AnimatedProperty::PositionY,
        engine::AnimationCurve::Polyline({{0, 0.85f}, {0.3f, 1.15f}, {0.6f, 0.85f}, {0.61f, 0}, {0.8f, 0}}));
    auto eat = EatClip("DeerEatAnimation", "deer");
    // The leap writes the height, so this clip and the walk write it back to 0. Without these flat
    // curves a deer that leaves a leap halfway could keep its height.
    eat->SetCurve(engine::AnimatedProperty::PositionY, engine::AnimationCurve::Linear(0, 0, 1, 0));
    auto walk = Clip(look + "Walk", {{look + "_walk", 0.3f}, {look + "_stand", 0.3f}}, true);
    walk->SetCurve(engine::AnimatedProperty::PositionY, engine::AnimationCurve::Linear(0, 0, 0.6f, 0));
    ctl->AddState("Eat", eat);
    ctl->AddState("Walk", walk);
    ctl->AddState("Jump", leap);
    AddByPriority(*ctl, {{"Jump", "Jump"}, {"Eat", "Eat"}, {"Walk", "Walk"}});
    return ctl;
}

std::shared_ptr<AnimatorController> DuckController() {
    auto ctl = std::make_shared<AnimatorController>("Duck");
    for (const char* p : {"WaterFly", "WalkFly", "DownLoad", "DownFoot", "UpFoot", "WaterDown"})
        ctl->AddParameter(p, AnimatorParameterType::Bool);
    ctl->AddParameter("CarShow", AnimatorParameterType::Trigger);
    // The duck's position marks the water line, 20/90 or about 0.22 up the picture, so the part
    // below it hangs under the surface. The duck's first picture in the scene uses the same
    // fraction.
    const Vec2 waterLine{0.5f, 20.f / 90.f};
    // Fly and Hop look alike but are separate states because they are left differently: a hop ends
    // only in the dive, while a flight can also end on land.
    auto flap = [&](const char* name) {
        return Clip(name, {{"duck_fly", 0.12f, kCentre}, {"duck_fly_2", 0.12f, kCentre}}, true);
    };
    ctl->AddState("Swim", Clip("DuckSwim", {{"duck_swim", 1, waterLine}}, true));
    ctl->AddState("Fly", flap("DuckFly"));
    ctl->AddState("Hop", flap("DuckHop"));
    ctl->AddState("Dive", Clip("DuckDive", {{"duck_swim", 0.4f, waterLine}}, false));
    ctl->AddState("Land", Clip("DuckLand", {{"duck_fly_2", 0.2f, kCentre}, {"duck_walk", 0.8f}}, false));
    ctl->AddState("Walk", Clip("DuckWalk", {{"duck_walk", 0.2f}, {"duck_walk_2", 0.2f}}, true));
    ctl->AddState("Sit", Clip("DuckSit", {{"duck_walk", 0.3f}, {"duck_sleep", 0.5f}}, false));
    ctl->AddState("Sleep", Clip("DuckSleep", {{"duck_sleep", 1}}, true));
    ctl->AddState("StandUp", Clip("DuckStandUp", {{"duck_sleep", 0.4f}, {"duck_walk", 0.4f}}, false));
    using M = AnimatorConditionMode;
    // The longer round trip is Swim, Fly, Land, Walk, then optionally Sit, Sleep, StandUp and Walk
    // again, and back through Fly and Dive to Swim. Hop is the short way, from the water straight
    // back into it.
    ctl->AddTransition("Swim", "Fly").When("WaterFly");
    ctl->AddTransition("Swim", "Hop").When("CarShow");
    ctl->AddTransition("Hop", "Dive").When("WaterDown");
    // Dive, Land, Sit and StandUp are left when the flag that led into them is cleared. Their
    // clips do not loop, so until then the duck holds the last pose.
    ctl->AddTransition("Dive", "Swim").When("WaterDown", M::IfNot);
    ctl->AddTransition("Fly", "Land").When("DownLoad");
    ctl->AddTransition("Fly", "Dive").When("WaterDown");
    ctl->AddTransition("Land", "Walk").When("DownLoad", M::IfNot);
    ctl->AddTransition("Walk", "Sit").When("DownFoot");
    ctl->AddTransition("Walk", "Fly").When("WalkFly");
    ctl->AddTransition("Sit", "Sleep").When("DownFoot", M::IfNot);
    ctl->AddTransition("Sleep", "StandUp").When("UpFoot");
    ctl->AddTransition("StandUp", "Walk").When("UpFoot", M::IfNot);
    return ctl;
}

std::shared_ptr<AnimatorController> FrogController() {
    auto ctl = std::make_shared<AnimatorController>("Frog");
    ctl->AddParameter("Scar", AnimatorParameterType::Bool);
    auto sit = Clip("FrogSit", {{"frog_sit", 1}}, true);
    // The hop leaves the frog moved, lowered and transparent. These flat curves put it back at 0,
    // 0 with full alpha; without them it would come back to Sit unseen and out of place.
    sit->SetCurve(engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0, 0, 1, 0));
    sit->SetCurve(engine::AnimatedProperty::PositionY, engine::AnimationCurve::Linear(0, 0, 1, 0));
    sit->SetCurve(engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0, 1, 1, 1));
    // The hop: up and over into the pond, a splash, and gone under the water.
    auto hop = Clip("FrogHop", {{"frog_jump", 0.7f, kCentre}}, false);
    hop->SetCurve(engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0, 0, 0.6f, 1.4f));
    // Starts at 0.35 rather than 0 because the jumping picture is anchored at its centre.
    hop->SetCurve(engine::AnimatedProperty::PositionY,
                  engine::AnimationCurve::Polyline({{0, 0.35f}, {0.3f, 0.9f}, {0.6f, -0.3f}}));
    // Fully visible until the splash sound at 0.55 s, then faded out by 0.7 s, exactly the clip's
    // end.
    hop->SetCurve(engine::AnimatedProperty::Alpha,
                  engine::AnimationCurve::Polyline({{0, 1}, {0.55f, 1}, {0.7f, 0}}));
    hop->AddEvent(0.55f, "JumpToWaterAudio");
    ctl->AddState("Sit", sit);
    ctl->AddState("Scared", Clip("FrogScared", {{"frog_scar", 0.35f}}, false));
    ctl->AddState("Hop", hop);
    ctl->AddTransition("Sit", "Scared").When("Scar");
    // A frog scared for the full 0.35 s jumps; if the flag is cleared before that, it settles back
    // to sitting.
    ctl->AddTransition("Scared", "Hop").ExitAt(1);
    ctl->AddTransition("Scared", "Sit").When("Scar", AnimatorConditionMode::IfNot);
    // The hop does not loop, so the frog stays hidden on its last frame for as long as Scar is on.
    ctl->AddTransition("Hop", "Sit").When("Scar", AnimatorConditionMode::IfNot);
    return ctl;
}

std::shared_ptr<AnimatorController> FishController() {
    auto ctl = std::make_shared<AnimatorController>("Fish");
    // A stroke and a glide: the tail beats, then the fish coasts; it looks for the borders twice a pass.
    auto swim = Clip("FishSwim", {{"fish", 1.2f, kCentre}}, true);
    // The tail beats in the first 0.45 s and stays straight for the remaining 0.75 s of the glide.
    swim->SetCurve(engine::AnimatedProperty::Rotation,
                   engine::AnimationCurve::Polyline({{0, 0}, {0.15f, 8}, {0.3f, -8}, {0.45f, 0}, {1.2f, 0}}));
    // One speed hook comes at the start of the stroke and the other as the tail stops. The border
    // checks at 0 and 0.6 s are evenly spaced over the 1.2 s loop.
    swim->AddEvent(0, "IsBorder").AddEvent(0.02f, "SwimSpeedBeBack").AddEvent(0.45f, "SwimSpeedChange");
    swim->AddEvent(0.6f, "IsBorder");
    ctl->AddState("Swim", swim);
    return ctl;
}

}  // namespace scenery_animals
