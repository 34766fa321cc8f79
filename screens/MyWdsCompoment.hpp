#pragma once
#include <cstdint>

#include "engine/Core.hpp"

// A test probe: logs which of its seven layer flags are set.
class MyWdsCompoment : public engine::Component {
public:
    std::uint32_t layer = 0;  // bits 0 to 6: Layer1 to Layer7

    // Whether bit n is set; false for n outside 0 to 6.
    bool HasLayer(int n) const;

protected:
    void Start() override;
};
