#pragma once
// Engine-internal state shared by the core's .cpp files.
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

struct DelayedCall {
    Ref<Component> target;
    std::string name;
    double due;
    float repeat;
    bool cancelled = false;
};

struct TimedDestroy {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double due;
};

// A routine filed in one of the scheduler's queues; `seq` is its start order.
struct QueuedRoutine {
    std::uint64_t seq;
    std::shared_ptr<RoutineState> state;
};
struct TimedRoutine {
    double until;
    std::uint64_t seq;
    std::shared_ptr<RoutineState> state;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
};

struct Engine::Impl {
    // clock
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float dt = 0, unscaledDt = 0, timeScale = 1;
    double accumulator = 0;
    std::uint64_t frame = 0, fixedSteps = 0;
    bool inFixed = false;
    int targetFps = -1;

    // scenes
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, non-persistent; the first is active
    std::vector<PendingLoad> loads;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
    Event<Scene&, LoadSceneKind> sceneLoaded;

    // creation batches
    int batchDepth = 0;
    std::vector<Ref<Component>> pendingAwake;
    std::vector<Ref<Component>> pendingStart;

    // routines: every started one (in no particular order; each knows its slot), by owner, and
    // filed by what it waits for, so a pass looks only at the routines that can be due in it
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t routineSeq = 0;
    std::unordered_map<std::uint64_t, std::vector<std::weak_ptr<RoutineState>>> routinesByOwner;
    std::vector<QueuedRoutine> frameQueue, fixedQueue, endQueue, untilQueue;
    std::vector<QueuedRoutine> wokenQueue;               // handle and child waiters whose target was stopped
    std::vector<TimedRoutine> scaledTimers, realTimers;  // min-heaps on (wake time, start order)
    std::vector<QueuedRoutine> readyScratch, takeScratch;
    std::vector<TimedRoutine> heldTimers;
    std::vector<RoutineState*> endedRoutines;  // finished or stopped, to sweep (still in `routines`)
    std::uint64_t resumePass = 0;
    std::size_t staleTimers = 0;  // timer entries of routines stopped while they waited
    bool routinesDirty = false;

    std::vector<DelayedCall> invokes;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;

    std::mt19937_64 rng{1};
};

// The current engine's state (asserts that an engine exists).
Engine::Impl& RT();
bool HasRT();

// Lifecycle helpers used across core files.
struct ComponentAccess {
    static void RunAwake(Component& c);
    static void RefreshEnabled(Component& c);  // OnEnable/OnDisable as the effective state changed
    static bool WantsEnabled(const Component& c);
    static void DestroyComponentNow(Component& c);
    // Destruction steps: mark, then disable (routines and delayed calls end), then OnDestroy once.
    static void MarkDestroyPending(GameObject& g);
    static void BeginDestroy(Component& c);
    static void TellDestroyed(Component& c);
    static void DestroyObjectNow(GameObject& g);
    // Tears down every object of a scene at once (scene unload): all disable and destroy callbacks
    // run first, then the objects go in one sweep instead of one scan of the scene per object.
    static void DestroySceneObjects(Scene& s);
    static bool Started(const Component& c);
    static void Start(Component& c);
    static void FixedUpdate(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void OnGUI(Component& c);
    static void OnApplicationQuit(Component& c);
};

// Scene loading steps run by the frame.
void ExecuteLoad(const std::string& name);
void AdvanceAsyncLoads();
void RunPendingLoads();
void EngineAccessUnloading(Engine& e, Scene& s);

// Routine scheduler phases.
void ResumeRoutines(WaitKind phase);
void CancelRoutinesOf(const Component& c);
void CompactRoutines();

}  // namespace engine
