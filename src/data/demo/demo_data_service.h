#pragma once

#include "data/demo/demo_random.h"
#include "data/demo/demo_result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppExec;

// What one load is given from outside: the moment every date counts back
// from, the folder product pictures go to ("" for none) and who hears how
// far the load got.
struct DemoLoad {
    static constexpr int kSteps = 19;
    // What step `step` (1 to `kSteps`) does, as the demo card names it.
    static QString stepName(int step);

    QDateTime moment;
    QString imagesFolder;
    std::function<void(int done, int total)> progress;
};

// Turns the open company into one of the sample businesses, with a catalogue,
// people and two months of history, through the same repositories a user's
// work goes through. One generator lives as long as the process, so the first
// load of a run always makes the same choices.
class DemoDataService {
public:
    static DemoDataService& instance();

    // The key of the sample the company holds (`demo_seeded`); none when it
    // holds no demo.
    static std::optional<QString> seededRubro(AppExec& exec);
    // The same on the open company, from the UI thread.
    static std::optional<QString> seededRubro();

    // The whole load on `exec`, which must be the caller's own connection.
    // Each step commits as it goes; a failure rises with what was done kept
    // and the marker as it was.
    DemoResult seed(AppExec& exec, const DemoRubro& rubro, const DemoLoad& load);
    // Deletes the operational data in one transaction and restarts the
    // document counters.
    static void wipeOperationalData(AppExec& exec);
    // What the wipe empties, in its order, and the counters it sets to 0.
    static const QStringList& wipedTables();
    static const QStringList& restartedCounters();

private:
    DemoRandom random_{7};
};
