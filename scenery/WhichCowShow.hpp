#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SpriteRenderer;
}

// Draws a herd lower-in-front: every 0.1 s the herd's sprites are sorted by world y (lowest first)
// and entry i gets sorting order CowRenderNumber[i]. The list stays sorted between runs.
class WhichCowShow : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> Cow1Sp;
    // Sorting orders to hand out, index-aligned with Cow1Sp (at least as long).
    std::vector<int> CowRenderNumber;

    void ApplySortingOrders();

protected:
    void Awake() override;

private:
    engine::Routine SortCowsByDepth();
};
