#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace Platform {

namespace {

// The first line that `xdg-user-dir PICTURES` prints, or empty. Run without a shell.
std::string AskXdgUserDir() {
#ifdef __EMSCRIPTEN__
    return {};  // a page runs no programs; its pictures folder is a setting
#endif
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char tool[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* argv[] = {tool, which, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, tool, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096)
            out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    ::close(fds[0]);
    if (const size_t end = out.find('\n'); end != std::string::npos) out.resize(end);
    return out;
}

// Makes a stem usable as one file name: separators become '_', then leading dots and spaces go, so
// "../cat" turns into "_cat". A stem with nothing left, such as "...", becomes "picture".
std::string PlainName(const std::string& stem) {
    std::string name;
    for (const char c : stem) name += (c == '/' || c == '\0' || c == '\\') ? '_' : c;
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
    return name.empty() ? "picture" : name;
}

// Temporaries are ".inkdots-export-PID-XXXXXX": hidden from picture viewers, and the writer's
// process id tells a stale one (its writer gone) from one being written now.
constexpr std::string_view kTemporaryPrefix = ".inkdots-export-";

void RemoveStaleTemporaries(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(kTemporaryPrefix)) continue;
        const std::string rest = file.substr(kTemporaryPrefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || dash > 9 ||
            rest.find_first_not_of("0123456789") != dash)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

// Writes `bytes` to a new temporary in `folder` and puts them on the disk; returns its path.
std::string WriteTemporary(const std::string& folder, const std::string& forName,
                           const std::vector<uint8_t>& bytes) {
    std::string temp =
        folder + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw FileError(folder + "/" + forName + ": cannot create: " + std::strerror(errno));
    auto fail = [&](int why) -> FileError {
        ::close(fd);
        ::unlink(temp.c_str());
        return FileError(folder + "/" + forName + ": cannot write: " + std::strerror(why));
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw fail(w < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(w);
    }
    // mkostemp makes the file private; a picture is for the player to share.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) throw fail(errno);
    if (::close(fd) != 0) {
        const int why = errno;
        ::unlink(temp.c_str());
        throw FileError(folder + "/" + forName + ": cannot write: " + std::strerror(why));
    }
    return temp;
}

// Gives `temp` the name `path` unless that name is taken: 0, EEXIST, or another errno.
int PlaceWithoutReplacing(const std::string& temp, const std::string& path) {
#ifdef __EMSCRIPTEN__
    // A page's file system has neither the exclusive rename nor hard links, and its calls
    // run one at a time on the page's thread: a look, then the rename.
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) == 0) return EEXIST;
    return ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
#else
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the exclusive rename: a hard link is just as exclusive.
    if (::link(temp.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
#endif
}

// The new name itself survives a power cut only once the folder is on disk too.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadFileWithin(const std::string& path, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(path + ": cannot open: " + std::strerror(errno));
    }
    auto fail = [fd](std::string why) -> FileError {
        ::close(fd);
        return FileError(std::move(why));
    };
    struct stat about {};
    if (::fstat(fd, &about) != 0) throw fail(path + ": cannot read: " + std::strerror(errno));
    if (!S_ISREG(about.st_mode)) throw fail(path + ": not a regular file");
    if (static_cast<uint64_t>(about.st_size) > limit)
        throw fail(path + ": " + std::to_string(about.st_size) + " bytes, over its limit of " +
                   std::to_string(limit));
    // A file that grows while read, or one of /proc that says 0 bytes.
    auto grown = [&] {
        return fail(path + ": over its limit of " + std::to_string(limit) + " bytes");
    };
    std::string text(static_cast<size_t>(about.st_size), '\0');
    size_t done = 0;
    for (;;) {
        // One byte past the limit tells a file that grew while being read.
        if (text.size() < done + 1) text.resize(std::min(limit + 1, done + 4096));
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fail(path + ": cannot read: " + std::strerror(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
        if (done > limit) throw grown();
    }
    ::close(fd);
    text.resize(done);
    return text;
}

std::string PicturesFolder() {
    if (const char* set = std::getenv("INKDOTS_PICTURES_DIR"); set && *set) return set;
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the last resort is "./Pictures" in the working directory.
    const std::string homeDir = home && *home ? home : ".";
    std::string asked = AskXdgUserDir();
    // xdg-user-dir answers $HOME itself when no pictures folder is set: that is no answer.
    if (!asked.empty() && asked.front() == '/' && asked != homeDir && asked != homeDir + "/")
        return asked;
    return homeDir + "/Pictures";
}

std::string WriteNewFile(const std::string& folder, const std::string& stem,
                         const std::string& extension, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(folder + ": cannot create: " + error.message());
    RemoveStaleTemporaries(folder);
    const std::string name = PlainName(stem);
    // The bytes go to a temporary first and reach their name whole, so a write cut short
    // never leaves a half picture that looks complete.
    const std::string temp = WriteTemporary(folder, name + extension, bytes);
    for (int n = 1; n < 10000; ++n) {
        const std::string path = folder + "/" + name +
                                 (n == 1 ? std::string() : " (" + std::to_string(n) + ")") +
                                 extension;
        const int placed = PlaceWithoutReplacing(temp, path);
        if (placed == EEXIST) continue;
        if (placed != 0) {
            ::unlink(temp.c_str());
            throw FileError(path + ": cannot create: " + std::strerror(placed));
        }
        SyncFolder(folder);
        return path;
    }
    ::unlink(temp.c_str());
    throw FileError(folder + "/" + name + extension + ": every numbered name is taken");
}

}  // namespace Platform
