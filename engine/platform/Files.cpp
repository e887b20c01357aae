#include "platform/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

std::string PlainName(const std::string& stem) {
    std::string name;
    for (const char c : stem) name += (c == '/' || c == '\0' || c == '\\') ? '_' : c;
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
    return name.empty() ? "picture" : name;
}

}  // namespace

std::string PicturesFolder() {
    if (const char* set = std::getenv("INKDOTS_PICTURES_DIR"); set && *set) return set;
    const char* home = std::getenv("HOME");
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
    const std::string name = PlainName(stem);
    for (int n = 1; n < 10000; ++n) {
        const std::string path = folder + "/" + name +
                                 (n == 1 ? std::string() : " (" + std::to_string(n) + ")") +
                                 extension;
        // O_EXCL: a name taken, even at the same instant by another writer, is skipped.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw FileError(path + ": cannot create: " + std::strerror(errno));
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                const std::string why = std::strerror(errno);
                ::close(fd);
                ::unlink(path.c_str());
                throw FileError(path + ": cannot write: " + why);
            }
            done += static_cast<size_t>(w);
        }
        if (::close(fd) != 0) {
            const std::string why = std::strerror(errno);
            ::unlink(path.c_str());
            throw FileError(path + ": cannot write: " + why);
        }
        return path;
    }
    throw FileError(folder + "/" + name + extension + ": every numbered name is taken");
}

}  // namespace Platform
