/*
 * Gives the creature tests access to private state, scenes built in code and a record of the
 * sounds started. AnimalProbe mostly hands out mutable references, so one call serves both to set
 * up a case and to read its outcome. SoundLog learns of sounds through Poll, so a test has to poll
 * while a sound's object still hangs under MgrAudio::AudioRoot; the counts cover just what earlier
 * polls gathered.
 */
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "engine/Core.hpp"
#include "engine/anim/Animator.hpp"
#include "scenery/CowAnimation.hpp"
#include "scenery/DeerSmartAnimation.hpp"
#include "scenery/DurkAnimation.hpp"
#include "scenery/SheepSmartAnimation.hpp"
#include "support/TestWorld.hpp"

// Reaches the creatures' private state, for setting up a case and reading its outcome.
struct AnimalProbe {
    static float& StateTime(AnimalAnimationParent& a) { return a.StateTime; }
    static float& StateTimer(AnimalAnimationParent& a) { return a.StateTimer; }
    static float& CallTimer(GrazingAnimal& a) { return a.CallTimer; }
    static float& RoomTimer(GrazingAnimal& a) { return a.RoomTimer; }
    static float& BackTimer(GrazingAnimal& a) { return a.BackTimer; }
    static bool& IsCalling(GrazingAnimal& a) { return a.IsCalling; }
    static bool& IsTriggered(GrazingAnimal& a) { return a.IsTriggered; }
    static int& WasStanding(GrazingAnimal& a) { return a.WasStanding; }
    static engine::Vec3& MoveDir(GrazingAnimal& a) { return a.MoveDir; }
    static engine::Vec3& StartPos(GrazingAnimal& a) { return a.StartPos; }
    static bool& IsLeaving(SheepSmartAnimation& s) { return s.IsLeaving; }
    // Not a reference like its neighbours: the private routine is created here and handed to the
    // cow's own StartRoutine, so it runs on that cow.
    static void StartReturn(CowAnimation& c) {
        c.StartRoutine("ReturnFromRoomRoutine", c.ReturnFromRoomRoutine());
    }
    static bool& IsCalm(DeerSmartAnimation& d) { return d.IsCalm; }
    static bool& CanStartle(DeerSmartAnimation& d) { return d.CanStartle; }
    static engine::Vec3& MoveDir(DeerSmartAnimation& d) { return d.MoveDir; }
    // Overloaded on the argument's static type: a DurkAnimation reference picks this one over the
    // AnimalAnimationParent version.
    static float& StateTimer(DurkAnimation& d) { return d.StateTimer; }
};

namespace animaltest {

inline engine::TestWorld::Options WithContent() {
    engine::TestWorld::Options o;
    o.registerContent = true;
    return o;
}

// Builds a scene by a builder and loads it: every creation step runs after the whole scene stands,
// as in the game.
inline void LoadBuilt(const std::string& name, std::function<void(engine::Scene&)> build) {
    // Registration comes first, because the load refers to the scene by name alone.
    engine::SceneManager::RegisterScene(name, std::move(build));
    engine::SceneManager::LoadScene(name);
}

using engine::StepUntil;

// The sounds started so far, by clip name (a sound object "Audio:<clip>" seen for the first time).
class SoundLog {
public:
    void Poll() {
        for (auto* g : Sounds()) {
            // An object seen on several polls counts once, while two objects playing the same clip
            // count twice. Dropping the six characters of "Audio:" turns "Audio:moo" into "moo".
            if (seen_.insert(g->InstanceId()).second) names_.push_back(g->name().substr(6));
        }
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& s : names_)
            n += s == clip;
        return n;
    }
    // The search may match at position 0 only, so a clip with the prefix further inside its name
    // is not counted.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : names_)
            n += s.rfind(prefix, 0) == 0;
        return n;
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    // Without an audio root the list is empty, so polling before any sound is harmless.
    static std::vector<engine::GameObject*> Sounds() {
        std::vector<engine::GameObject*> out;
        if (auto* root = MgrAudio::AudioRoot.get())
            for (auto* c : root->transform().children())
                out.push_back(&c->gameObject());
        return out;
    }
    std::set<std::uint64_t> seen_;
    std::vector<std::string> names_;
};

// False also when the component has no Animator, so a false result alone does not prove that the
// parameter is off.
inline bool Flag(const engine::Component& c, const char* name) {
    auto* a = c.GetComponent<engine::Animator>();
    return a && a->GetBool(name);
}

}  // namespace animaltest
