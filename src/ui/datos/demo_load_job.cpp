/*
 * Runs the load of a sample business on a task line and reports back through one of two callbacks.
 * Whether the load succeeds or fails, the settings held in memory are read again before the caller
 * hears of it.
 */
#include "ui/datos/demo_load_job.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "data/catalogue/promotions.h"
#include "data/company/database_task.h"
#include "data/demo/demo_rubro.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "db/error_sentence.h"

DemoLoadJob::DemoLoadJob(QObject* owner)
    : QObject(owner),
      line_(new DatabaseTaskLine(this)),
      routine_([](AppExec& exec, const DemoRubro& rubro, const DemoLoad& load) {
          return DemoDataService::instance().seed(exec, rubro, load);
      }) {}

void DemoLoadJob::start(const DemoRubro& rubro, std::function<void(const DemoResult&)> onLoaded,
                        std::function<void(const QString&)> onFailed) {
    // What the worker may not read itself is read here.
    DemoLoad load{Clock::now(), AppPaths::imagesDir(), {}};
    // The routine, the sample and the load data are captured by value, so the task does not depend
    // on this call's arguments. The lambda is mutable because it sets `progress` on its own copy
    // of the load.
    line_->run<DemoResult>(
        [routine = routine_, rubro, load](AppDb& db, TaskProgress& progress) mutable {
            load.progress = [&progress](int done, int total) { progress.report(done, total); };
            return routine(db, rubro, load);
        },
        [onLoaded, onFailed](const DemoResult& result) {
            try {
                reloadMemory();
            } catch (...) {
                onFailed(errorSentence(std::current_exception()));
                return;
            }
            // Outside the try, so an exception from onLoaded is not taken for a failed reload and
            // onFailed is not called as well.
            onLoaded(result);
        },
        [onFailed](const QString& sentence) {
            try {
                reloadMemory();
            } catch (...) {
                // The load's own error is the one to tell.
            }
            onFailed(sentence);
        });
}

// Exceptions pass through to both callers, and one that is thrown skips the loads after it.
void DemoLoadJob::reloadMemory() {
    BusinessKind::load();
    OptionalModules::load();
    Promotions::load();
}
