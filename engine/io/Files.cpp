#include "engine/io/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
bool g_crashBeforeRename = false;

bool SyncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}
}  // namespace

bool Files::Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Files::ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> lines;
    auto all = ReadAll(p);
    if (!all) return lines;
    std::istringstream in(*all);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Files::WriteAtomic(const std::filesystem::path& p, std::string_view content) {
    std::filesystem::path tmp = p;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("Cannot write " + tmp.string() + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Warning("Cannot sync " + tmp.string());
        ::unlink(tmp.c_str());
        return false;
    }
    if (g_crashBeforeRename) return false;
    if (::rename(tmp.c_str(), p.c_str()) != 0) {
        Log::Warning("Cannot replace " + p.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(p.parent_path());
    return true;
}

bool Files::MakeFolders(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return !ec && std::filesystem::is_directory(p, ec);
}

void Files::SimulateCrashBeforeRename(bool on) {
    g_crashBeforeRename = on;
}

}  // namespace engine
