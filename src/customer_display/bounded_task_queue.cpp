/*
 * Feeds a fixed set of threads from one locked queue; a job that finds the queue full, or comes
 * after shutdown began, runs on the caller's own thread before `enqueue` returns.
 */
#include "customer_display/bounded_task_queue.h"

namespace {
thread_local bool tOnWorker = false;
}

BoundedTaskQueue::BoundedTaskQueue(size_t threads, size_t maxWaiting) : maxWaiting_(maxWaiting) {
    for (size_t i = 0; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

BoundedTaskQueue::~BoundedTaskQueue() {
    shutdown();
}

bool BoundedTaskQueue::onWorker() {
    return tOnWorker;
}

void BoundedTaskQueue::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!shuttingDown_ && waiting_.size() < maxWaiting_) {
            waiting_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    job();
}

void BoundedTaskQueue::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Lets the destructor follow an explicit `shutdown` without joining the threads twice.
        if (shuttingDown_)
            return;
        shuttingDown_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BoundedTaskQueue::work() {
    tOnWorker = true;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return shuttingDown_ || !waiting_.empty(); });
            // An empty queue here means shutdown. While jobs remain the worker keeps taking them,
            // so the queue is drained before it ends.
            if (waiting_.empty())
                return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        job();
    }
}
