#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.hpp"

// The duck house of a pond: sleeping spots on two banks ("up" and "down"), each free or taken.
// A duck reserves a spot when it leaves the water and frees it when it splashes back in.
class DurkHouse : public engine::Component {
public:
    // The scene's house; empty once its scene is gone.
    static inline engine::Ref<DurkHouse> _instance;

    // Spots by bank, true when free.
    std::map<engine::Ref<engine::GameObject>, bool> UpTs;
    std::map<engine::Ref<engine::GameObject>, bool> DownTs;
    // The spots (set in the builder); the first three of each bank are used.
    std::vector<engine::Ref<engine::GameObject>> UpTsAr;
    std::vector<engine::Ref<engine::GameObject>> DownTsAr;
    // Landing points of the banks.
    engine::Ref<engine::GameObject> DownPosStart;
    engine::Ref<engine::GameObject> UpPosStart;

    // Reserves a free spot among the first three of the bank, drawn uniformly; false (and nothing
    // reserved) when the bank has none free.
    bool ReserveUpSpot();
    bool ReserveDownSpot();
    // Reserves and returns the spot (empty when the bank is full).
    engine::Ref<engine::GameObject> TakeUpSpot();
    engine::Ref<engine::GameObject> TakeDownSpot();
    void FreeSpot(const engine::Ref<engine::GameObject>& spot, bool downSide);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool Reserve(const std::vector<engine::Ref<engine::GameObject>>& spots,
                        std::map<engine::Ref<engine::GameObject>, bool>& table,
                        engine::Ref<engine::GameObject>& out);
    engine::Ref<engine::GameObject> ReservedUp;
    engine::Ref<engine::GameObject> ReservedDown;
};
