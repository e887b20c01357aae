#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A few long-lived threads that share out numbered tasks; the calling thread works too.
class WorkerPool {
public:
    // `threads` counts the caller: 1 runs everything on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return static_cast<int>(workers_.size()) + 1; }
    // Runs fn(0) .. fn(tasks - 1) across the threads and returns when all are done.
    void Run(int tasks, const std::function<void(int)>& fn);

private:
    void WorkerLoop();
    void Drain();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    int tasks_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;  // workers inside the current job
    uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace Engine
