/*
 * Runs each action on its own thread and connection, and collects the exception texts in the order
 * of `actions`.
 */
#include "support/register_race.h"

#include "db/app_exec.h"

#include <latch>
#include <memory>
#include <thread>
#include <vector>

QStringList raceOnRegisters(const AppDb& company,
                            const QList<std::function<void(AppDb&)>>& actions) {
    QStringList refusals(actions.size());
    // Threads open their connections first and then wait here for the last one, so slow opening
    // doesn't stagger the actions.
    std::latch start(actions.size());
    std::vector<std::thread> registers;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        registers.emplace_back([&, i] {
            const std::unique_ptr<AppDb> own = company.openSibling();
            start.arrive_and_wait();
            try {
                actions[i](*own);
            } catch (const std::exception& e) {
                // Each thread writes only its own slot, sized beforehand.
                refusals[i] = QString::fromUtf8(e.what());
            }
            own->close();
        });
    }
    for (std::thread& t : registers)
        t.join();
    return refusals;
}
