#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The HTTP server's connection workers: a fixed number of threads and a short
// waiting line. A connection that finds the line full runs at once on the
// accepting thread, where `onWorker` is false, so the server can close it
// without reading it: a flood of connections holds no memory and no sockets.
class BoundedTaskQueue : public httplib::TaskQueue {
public:
    BoundedTaskQueue(size_t threads, size_t maxWaiting);
    ~BoundedTaskQueue() override;

    void enqueue(std::function<void()> job) override;
    // Runs what is waiting, then ends the threads.
    void shutdown() override;

    // True on a worker thread of any queue.
    static bool onWorker();

private:
    void work();

    const size_t maxWaiting_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    bool shuttingDown_ = false;
};
