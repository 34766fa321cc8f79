/*
 * Calls the game's entry point with descriptors 1 and 2 pointed at temporary files, then restores
 * them and returns the captured text. Swapping descriptors also catches output that bypasses
 * stdio.
 */
#include "support/RunMain.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
int TempFd() {
    // A writable array, since mkstemp fills in the X's; the unlinked file lives until its
    // descriptor is closed.
    char name[] = "/tmp/farm-main-XXXXXX";
    const int fd = ::mkstemp(name);
    ::unlink(name);
    return fd;
}

std::string Drain(int fd) {
    std::string text = ReadFromStart(fd);
    ::close(fd);
    return text;
}
}  // namespace

std::string ReadFromStart(int fd) {
    std::string text;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    return text;
}

MainOutcome RunMain(std::vector<std::string> args, const GameConfig& game) {
    args.insert(args.begin(), "farm");
    std::vector<char*> argv;
    // These pointers refer into args, which must not change from here on.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int out = TempFd(), err = TempFd();
    // Sends text buffered earlier to the real outputs, keeping it out of the capture.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    MainOutcome r;
    r.status = Application::Main(static_cast<int>(args.size()), argv.data(), game);
    // Flushed before restoring, or buffered text would miss the files.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    r.out = Drain(out);
    r.err = Drain(err);
    return r;
}

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace engine
