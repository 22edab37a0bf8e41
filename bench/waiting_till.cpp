/*
 * Measures, on a thread of its own, how long a nearly empty transaction has to wait, repeating
 * until the object is destroyed.
 */
#include "waiting_till.h"

#include "db/app_exec.h"
#include "db/sqlite_db.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

// thread_ is declared last, so the members sell() uses are ready before it starts.
WaitingTill::WaitingTill(const QString& file)
    : db_(SqliteDb::open(file)), thread_([this] { sell(); }) {}

WaitingTill::~WaitingTill() {
    stop_ = true;
    thread_.join();
}

void WaitingTill::sell() {
    while (!stop_) {
        QElapsedTimer waited;
        waited.start();
        db_->transaction([](AppExec& exec) { exec.rawQuery("SELECT 1"); });
        longestWaitMs_ = std::max<qint64>(longestWaitMs_, waited.elapsed());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
