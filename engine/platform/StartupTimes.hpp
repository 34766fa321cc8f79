#pragma once
#include <string>
#include <string_view>

namespace engine {

// Where a window start spends its time: each start-up phase is marked as it ends, timed from the
// process start, until the first frame has been shown. The debug model prints the list once then.
class StartupTimes {
public:
    static void Mark(std::string_view phase);  // ignored once the first frame is shown
    static void FirstFrameShown();             // the first present is done: closes the list
    static bool open();
    // "before main 24 ms, video 5 ms, ..., present 2 ms; first frame shown at 123 ms"; empty before the first
    // frame.
    static std::string Report();
};

}  // namespace engine
