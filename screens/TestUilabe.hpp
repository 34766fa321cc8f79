#pragma once
#include "engine/Core.hpp"

namespace engine {
class UILabel;
}

// A test probe holding a label; it does nothing.
class TestUilabe : public engine::Component {
public:
    engine::Ref<engine::UILabel> uILabels;
};
