#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>

#include "engine/render/Texture.hpp"
#include "support/RunMain.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// Sends stderr to `fd` while alive, with the log's echo on.
class StderrTo {
public:
    explicit StderrTo(int fd) : saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(fd, STDERR_FILENO);
        Log::SetEcho(true);
    }
    ~StderrTo() {
        std::fflush(stderr);
        Log::SetEcho(false);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

}  // namespace

// With the log switched off, as the release model does, engine warnings and errors still reach stderr;
// the game's info lines do not.
TEST(LogEcho, WarningsAndErrorsReachStderrWithTheLogSwitchedOff) {
    TestWorld w;
    char name[] = "/tmp/farm-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::unlink(name);
    {
        StderrTo capture(fd);
        Log::SetEnabled(false);
        Log::Info("<color=#DC00FFFF>Release Model !</color>");
        Texture::LoadOrPlaceholder("Textures/NoSuchPictureAnywhere");
        Log::Error("Cannot load scene \"Nowhere\"");
        Log::SetEnabled(true);
    }
    const std::string err = ReadFromStart(fd);
    ::close(fd);
    EXPECT_NE(err.find("warning: Missing picture \"Textures/NoSuchPictureAnywhere\""), std::string::npos)
        << err;
    EXPECT_NE(err.find("error: Cannot load scene \"Nowhere\""), std::string::npos) << err;
    EXPECT_EQ(err.find("Release Model"), std::string::npos) << err;
    EXPECT_TRUE(w.warnings().empty());  // the console (a subscriber) heard nothing
}

// Echoed to a terminal the console mark-up is dropped; to a file or pipe it stays as written.
TEST(LogEcho, MarkupIsStrippedOnATerminalOnly) {
    TestWorld w;
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        StderrTo capture(slave);
        Log::Warning("<color=#ff0000>Cannot save</color> <b>now</b> a<b");
    }
    ::close(slave);
    std::string shown;
    char buf[512];
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) {
        shown.append(buf, static_cast<std::size_t>(n));
        if (shown.find('\n') != std::string::npos) break;
    }
    ::close(master);
    EXPECT_EQ(shown.substr(0, shown.find_first_of("\r\n")), "warning: Cannot save now a<b");

    char name[] = "/tmp/farm-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::unlink(name);
    {
        StderrTo capture(fd);
        Log::Warning("<color=#ff0000>Cannot save</color>");
    }
    EXPECT_EQ(ReadFromStart(fd), "warning: <color=#ff0000>Cannot save</color>\n");
    ::close(fd);
}

TEST(LogEcho, StripMarkupKeepsTextThatIsNotATag) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#DC00FFFF>Test Model !</color>", "Test Model !"},
        {"<size=20><i>big</i></size>", "big"},
        {"a < b and c > d", "a < b and c > d"},
        {"<colour=red>x", "<colour=red>x"},
        {"<b", "<b"},
        {"<>", "<>"},
    };
    for (auto& [in, out] : cases)
        EXPECT_EQ(Log::StripMarkup(in), out) << in;
}
