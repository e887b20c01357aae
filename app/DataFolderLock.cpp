#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace App {

namespace {

// The request file's change time in nanoseconds; 0 when there is none.
int64_t RequestTime(const std::string& dir) {
    struct stat st {};
    if (stat((dir + "/" + DataFolderLock::kRaiseFile).c_str(), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

int64_t ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    return std::strtoll(text, nullptr, 10);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dir) : dir_(dir) {
    const std::string path = dir + "/" + kLockFile;
    // Close-on-exec: a helper the game starts must not keep the folder locked after it.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            state_ = State::Busy;
            holder_ = ReadHolder(fd_);
        } else {
            error_ = path + ": " + std::strerror(err);
        }
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // Who holds it, for the second copy's message.
    const std::string pid = std::to_string(static_cast<long long>(getpid())) + "\n";
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without it; the message only loses the number.
    }
    lastRequest_ = RequestTime(dir_);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

void DataFolderLock::RequestRaise(const std::string& dir) {
    std::ofstream(dir + "/" + kRaiseFile, std::ios::trunc) << getpid() << "\n";
}

bool DataFolderLock::TakeRaiseRequest() {
    if (state_ != State::Held) return false;
    const int64_t t = RequestTime(dir_);
    if (t == 0 || t == lastRequest_) return false;
    lastRequest_ = t;
    return true;
}

}  // namespace App
