/*
 * Reads whole files up to a byte cap and replaces files in one step, working on POSIX descriptors.
 * The short forms of ReadAll and WriteAtomic call the forms that fill `why`, and log when it is
 * not empty. A write goes to a temporary name, is synced, then renamed, in that order.
 * WarnOnceForFolder and a successful write share a process-wide set of folders already warned
 * about: the first adds to it, the second removes.
 */
#include "engine/io/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
bool g_crashBeforeRename = false;

std::set<std::string>& QuietFolders() {
    static std::set<std::string> folders;
    return folders;
}
// Purely textual, so it also works for a folder that does not exist: "data/./save" and "data/save"
// share a key, while a relative and an absolute spelling of one folder do not.
std::string FolderKey(const std::filesystem::path& folder) {
    return folder.lexically_normal().string();
}

bool SyncFolder(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder here. Syncing
    // the folder is what makes the rename itself last through a power loss.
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

std::optional<std::string> Files::ReadAll(const std::filesystem::path& p, std::size_t maxBytes) {
    std::string why;
    auto out = ReadAll(p, maxBytes, why);
    if (!out && !why.empty()) Log::Warning("Cannot read " + p.string() + ": " + why);
    return out;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& p, std::size_t maxBytes,
                                          std::string& why) {
    why.clear();
    // Non-blocking open: a pipe or a device must not stall the game before it is recognised.
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file, or a plain file where the path needs a folder, leaves `why` empty, which
        // is how callers tell absent from unreadable.
        if (errno != ENOENT && errno != ENOTDIR) why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    bool failed = false;
    // Read one byte past the expected end: a file that grew since fstat is read to the cap, no further.
    while (true) {
        // Example with the default cap: a 100-byte file fills the buffer, which then grows to
        // 4096; the next read returns 0 and the final resize trims it to 100. An empty file takes
        // the same route from size 0.
        if (done == out.size()) {
            // Exactly `maxBytes` is allowed; one more byte here is what tells a longer file.
            if (out.size() >= maxBytes) {
                char extra;
                ssize_t n = ::read(fd, &extra, 1);
                if (n > 0) failed = true;
                break;
            }
            out.resize(std::min(maxBytes, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) {
        why = "read failed or larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    out.resize(done);
    return out;
}

std::vector<std::string> Files::ReadLines(const std::filesystem::path& p, std::size_t maxBytes) {
    std::vector<std::string> lines;
    auto all = ReadAll(p, maxBytes);
    if (!all) return lines;
    std::istringstream in(*all);
    std::string line;
    while (std::getline(in, line)) {
        // Windows line ends leave no trace, and a blank line stays as an empty string.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Files::WriteAtomic(const std::filesystem::path& p, std::string_view content) {
    std::string why;
    if (WriteAtomic(p, content, why)) return true;
    if (!why.empty()) WarnOnceForFolder(p.parent_path(), why + "; the game goes on without saving there");
    return false;
}

bool Files::WriteAtomic(const std::filesystem::path& p, std::string_view content, std::string& why) {
    std::filesystem::path tmp = p;
    tmp += ".tmp";
    auto fail = [&](const std::string& what, int err) {
        why = what + " " + tmp.string() + ": " + std::strerror(err);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Cannot write", errno);
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close and unlink may overwrite errno.
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("Cannot write", err);
        }
        done += static_cast<std::size_t>(n);
    }
    // The descriptor is closed whatever the sync says.
    const int syncErr = ::fsync(fd) == 0 ? 0 : errno;
    const int closeErr = ::close(fd) == 0 ? 0 : errno;
    if (syncErr || closeErr) {
        ::unlink(tmp.c_str());
        return fail("Cannot sync", syncErr ? syncErr : closeErr);
    }
    if (g_crashBeforeRename) {
        why.clear();  // as a crash would: nothing said
        return false;
    }
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and swaps the name in one step.
    if (::rename(tmp.c_str(), p.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        why = "Cannot replace " + p.string() + ": " + std::strerror(err);
        return false;
    }
    SyncFolder(p.parent_path());
    QuietFolders().erase(FolderKey(p.parent_path()));
    return true;
}

bool Files::WarnOnceForFolder(const std::filesystem::path& folder, std::string_view text) {
    if (!QuietFolders().insert(FolderKey(folder)).second) return false;
    Log::Warning(text);
    return true;
}

bool Files::MakeFolders(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and this check.
    return !ec && std::filesystem::is_directory(p, ec);
}

void Files::SimulateCrashBeforeRename(bool on) {
    g_crashBeforeRename = on;
}

}  // namespace engine
