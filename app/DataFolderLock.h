#pragma once

// One game per data folder. Two copies on one folder would each save over the other's
// progress, so the game holds an advisory lock (flock) on a file in the folder for as long as
// it runs. The kernel lets go of it when the process ends however it ends, so a crash or a
// kill never leaves the folder locked. A second copy finds the lock held, asks the holder to
// bring its window forward and stops.
//
// Reading commands (`inkdots events`, `inkdots notifications`) take no lock: they only read,
// and are not refused while the game runs.
#include <cstdint>
#include <string>

namespace App {

class DataFolderLock {
public:
    static constexpr const char* kLockFile = "game.lock";
    // Touched by a second copy; the holder watches its time.
    static constexpr const char* kRaiseFile = "raise.request";

    enum class State {
        Held,    // ours for the life of this object
        Busy,    // another process holds it
        Failed,  // no lock to be had here (see Error); the game runs without one
    };

    explicit DataFolderLock(const std::string& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return state_; }
    // Busy: the holder's process id as it wrote it, 0 when unknown.
    int64_t Holder() const { return holder_; }
    const std::string& Error() const { return error_; }

    // The second copy's request that the holder come forward.
    static void RequestRaise(const std::string& dir);
    // The holder: whether a request came since the last call (one stat of a small file).
    bool TakeRaiseRequest();

private:
    std::string dir_;
    int fd_ = -1;
    State state_ = State::Failed;
    int64_t holder_ = 0;
    std::string error_;
    int64_t lastRequest_ = 0;
};

}  // namespace App
