#pragma once

#include "data/demo/demo_data_service.h"

#include <QObject>

#include <functional>

class AppExec;
class DatabaseTaskLine;
struct DemoRubro;

// A sample load off the UI thread: the seeding on a worker with a connection
// of its own, reporting its steps on the line, and afterwards, on this
// thread, the company's kind, modules and promotions read again, so memory
// holds what the load committed, whole or in part.
class DemoLoadJob : public QObject {
    Q_OBJECT
public:
    using Routine = std::function<DemoResult(AppExec&, const DemoRubro&, const DemoLoad&)>;

    explicit DemoLoadJob(QObject* owner);

    const DatabaseTaskLine& line() const { return *line_; }
    // Replaces the seeding (a test makes it slow or failing).
    void setRoutineForTesting(Routine routine) { routine_ = std::move(routine); }

    // Loads `rubro`, with the clock's time as the load's moment; `onLoaded` or
    // `onFailed` hears how it went.
    void start(const DemoRubro& rubro, std::function<void(const DemoResult&)> onLoaded,
               std::function<void(const QString&)> onFailed);

private:
    // Reads into memory what the load left in the company's settings.
    static void reloadMemory();

    DatabaseTaskLine* line_;
    Routine routine_;
};
