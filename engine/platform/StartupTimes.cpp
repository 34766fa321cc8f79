/*
 * Collects the end time of each start-up phase in one shared State and turns them into a line of
 * text at the first frame. Mark appends while the list is open, FirstFrameShown closes it and
 * builds the text, and Report hands that out. A phase's duration is the gap since the previous
 * mark, so marks must come in the order the phases end.
 */
#include "engine/platform/StartupTimes.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// The process start on the steady clock, from the kernel's start time (CLOCK_BOOTTIME ticks).
Clock::time_point ProcessStart() {
    const auto now = Clock::now();
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name sits in parentheses and may itself contain spaces or ')', so only the last
    // ')' reliably ends it.
    const auto paren = text.rfind(')');
    timespec boot{};
    if (paren == std::string::npos || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
    std::istringstream fields(text.substr(paren + 2));
    std::string field;
    // The text now begins at field 3. Skipping fields 3 to 21 leaves field 22, the start time in
    // ticks, to be read next.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return now;
    const double sinceBoot = boot.tv_sec + boot.tv_nsec * 1e-9;
    const double started = static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double age = sinceBoot - started;
    // With 100 ticks per second, 5000 ticks and 50.2 s since boot give an age of 0.2 s. An
    // implausible age falls back to the current time.
    if (age < 0 || age > 60) return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
}

struct Phase {
    std::string name;
    Clock::time_point end;
};
struct State {
    Clock::time_point start = ProcessStart();
    std::vector<Phase> phases;
    bool open = true;
    std::string report;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void StartupTimes::Mark(std::string_view phase) {
    auto& s = S();
    // Test worlds boot many engines and never show a frame: the list stays short.
    if (s.open && s.phases.size() < 64) s.phases.push_back({std::string(phase), Clock::now()});
}

bool StartupTimes::open() {
    return S().open;
}

void StartupTimes::FirstFrameShown() {
    auto& s = S();
    if (!s.open) return;
    const auto now = Clock::now();
    s.open = false;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::string out;
    auto last = s.start;
    char buf[96];
    for (const Phase& p : s.phases) {
        std::snprintf(buf, sizeof buf, "%s%s %.0f ms", out.empty() ? "" : ", ", p.name.c_str(),
                      ms(p.end - last));
        out += buf;
        last = p.end;
    }
    // With no phases marked, last is still the start, and "present" covers the whole time.
    std::snprintf(buf, sizeof buf, "%spresent %.0f ms; first frame shown at %.0f ms", out.empty() ? "" : ", ",
                  ms(now - last), ms(now - s.start));
    s.report = out + buf;
}

std::string StartupTimes::Report() {
    return S().report;
}

}  // namespace engine
