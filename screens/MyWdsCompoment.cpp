/*
 * Tests single bits of a mask and logs each; layer = 5 reports Layer1 and Layer3 as True.
 */
#include "screens/MyWdsCompoment.hpp"

#include <string>

#include "app/App.hpp"

bool MyWdsCompoment::HasLayer(int n) const {
    if (n < 0 || n > 6) return false;
    return (layer >> n) & 1u;
}

void MyWdsCompoment::Start() {
    for (int n = 0; n < 7; ++n)
        App::Log("Layer" + std::to_string(n + 1) + (HasLayer(n) ? "True" : "False"));
}
