#pragma once
// Every UI root and panel that exists, in no particular order, so the drawing pass can find the UI
// from the top down instead of asking every renderer what is above it.
#include <vector>

namespace engine {
class UIRoot;
class UIPanel;
}  // namespace engine

namespace engine::detail {

const std::vector<UIRoot*>& AllUiRoots();
const std::vector<UIPanel*>& AllUiPanels();

}  // namespace engine::detail
