// Fuzz target: the replay parser. Any text either parses or is refused with a message; what parses has
// finite times that never go backwards and finite positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/InputReplay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = engine::InputReplay::Parse(text, &error);
    if (!replay) {
        if (error.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const auto& e : replay->events()) {
        if (!std::isfinite(e.t) || e.t < last) std::abort();
        if (!std::isfinite(e.pos.x) || !std::isfinite(e.pos.y)) std::abort();
        last = e.t;
    }
    return 0;
}
