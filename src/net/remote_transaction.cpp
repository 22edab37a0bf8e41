/*
 * Keeps a database transaction open on its own thread while other threads hand it work. `begin`
 * starts the thread, `serve` opens the file there, and `hold` runs inside the database's
 * transaction call, taking jobs in order until an outcome is decided. `run`, `commit` and
 * `rollback` change the shared state under `mutex_` and then wait, `run` for its job's result and
 * the others for the ended state that `finish` sets.
 */
#include "net/remote_transaction.h"

#include "core/user_error.h"
#include "db/sqlite_db.h"
#include "net/lan_operations.h"

namespace {

// Raised inside the held action so that the database rolls back.
struct Rollback : std::exception {};

}  // namespace

QString RemoteTransaction::expiredSentence() {
    return QStringLiteral("La operación se cortó por tardar demasiado.");
}

RemoteTransaction::RemoteTransaction(std::chrono::milliseconds idleLimit) : idleLimit_(idleLimit) {}

std::shared_ptr<RemoteTransaction> RemoteTransaction::begin(const QString& dbPath,
                                                            std::chrono::milliseconds idleLimit,
                                                            std::chrono::milliseconds lockWait) {
    std::shared_ptr<RemoteTransaction> txn(new RemoteTransaction(idleLimit));
    // The thread gets a plain pointer: a shared one would keep the object alive and its destructor
    // from running. The destructor joins the thread, so the pointer stays valid.
    txn->thread_ =
        std::thread([raw = txn.get(), dbPath, lockWait] { raw->serve(dbPath, lockWait); });
    std::unique_lock lock(txn->mutex_);
    txn->changed_.wait(lock, [&] { return txn->state_ != State::beginning; });
    if (txn->state_ == State::ended) {
        const std::exception_ptr failure = txn->failure_;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
        // Ended without a failure: the idle limit ran out before this thread woke to see the
        // transaction open.
        throw UserError(expiredSentence());
    }
    return txn;
}

RemoteTransaction::~RemoteTransaction() {
    rollback();
    if (thread_.joinable())
        thread_.join();
}

void RemoteTransaction::serve(const QString& dbPath, std::chrono::milliseconds lockWait) {
    std::exception_ptr failure;
    try {
        const std::unique_ptr<SqliteDb> db = SqliteDb::open(dbPath);
        db->setBusyTimeout(lockWait);
        db->limitValueBytes(LanOperations::maxValueBytes());
        try {
            db->transaction([this](AppExec& exec) { hold(exec); });
        } catch (const Rollback&) {
            // Rolled back as decided.
        } catch (...) {
            // Kept rather than passed on, so that the connection is still closed below.
            failure = std::current_exception();
        }
        db->close();
    } catch (...) {
        failure = std::current_exception();
    }
    // Called last, so whoever waits for the end finds the connection already closed.
    finish(failure);
}

void RemoteTransaction::hold(AppExec& exec) {
    std::unique_lock lock(mutex_);
    state_ = State::open;
    deadline_ = std::chrono::steady_clock::now() + idleLimit_;
    changed_.notify_all();
    for (;;) {
        // Jobs come before the outcome: work accepted before a commit still runs inside the
        // transaction. `run` refuses more once an outcome is set, so the queue empties.
        if (!jobs_.empty()) {
            const std::shared_ptr<Job> job = jobs_.front();
            jobs_.pop_front();
            // Work runs unlocked, so other threads can queue jobs or decide the outcome meanwhile.
            lock.unlock();
            try {
                job->result.set_value(job->work(exec));
            } catch (...) {
                job->result.set_exception(std::current_exception());
            }
            lock.lock();
            // Counted again from the end of the job: with a limit of 30 s, a job of 40 s still
            // leaves 30 s for the next request.
            deadline_ = std::chrono::steady_clock::now() + idleLimit_;
            continue;
        }
        // Returning normally makes the database commit; throwing makes it roll back.
        if (outcome_ == Outcome::commit)
            return;
        if (outcome_ == Outcome::rollback)
            throw Rollback();
        // A timeout alone is not enough, since a job, an outcome or a later deadline may have
        // arrived before the lock was taken again.
        if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && jobs_.empty() &&
            outcome_ == Outcome::undecided && std::chrono::steady_clock::now() >= deadline_)
            outcome_ = Outcome::rollback;
    }
}

void RemoteTransaction::finish(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    state_ = State::ended;
    failure_ = failure;
    // The caller in `run` shares the job, so clearing the queue would not break its promise and it
    // would wait forever.
    for (const std::shared_ptr<Job>& job : jobs_)
        job->result.set_exception(std::make_exception_ptr(UserError(expiredSentence())));
    jobs_.clear();
    changed_.notify_all();
}

void RemoteTransaction::waitUntilEnded(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return state_ == State::ended; });
}

std::string RemoteTransaction::run(const Work& work) {
    const auto job = std::make_shared<Job>();
    job->work = work;
    std::future<std::string> result = job->result.get_future();
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::open || outcome_ != Outcome::undecided)
            throw UserError(expiredSentence());
        jobs_.push_back(job);
        deadline_ = std::chrono::steady_clock::now() + idleLimit_;
        changed_.notify_all();
    }
    // Waits without the lock, which `hold` needs to take the job.
    return result.get();
}

void RemoteTransaction::commit() {
    std::unique_lock lock(mutex_);
    if (state_ != State::open || outcome_ != Outcome::undecided)
        throw UserError(expiredSentence());
    outcome_ = Outcome::commit;
    changed_.notify_all();
    waitUntilEnded(lock);
    if (failure_)
        std::rethrow_exception(failure_);
}

void RemoteTransaction::rollback() {
    std::unique_lock lock(mutex_);
    if (state_ == State::ended)
        return;
    // A commit already decided is not overturned, only waited for.
    if (outcome_ == Outcome::undecided) {
        outcome_ = Outcome::rollback;
        changed_.notify_all();
    }
    waitUntilEnded(lock);
}

bool RemoteTransaction::hasEnded() const {
    std::lock_guard lock(mutex_);
    return state_ == State::ended;
}
