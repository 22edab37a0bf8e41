/*
 * Runs a catalogue change as a database job and sends its outcome to one of the change's
 * callbacks. A refused name is caught inside the job and travels back as an ordinary result, which
 * keeps it apart from other failures. Those go straight to `failed`.
 */
#include "ui/shared/actions/list_change.h"

#include "data/catalogue/catalogue_name_taken.h"
#include "data/company/database_task.h"
#include "ui/shared/feedback/app_toast.h"

#include <QWidget>

#include <memory>
#include <optional>

void runListChange(QWidget* page, ListChange change) {
    // The sentence of a refused name, none when the change went through.
    using Refusal = std::optional<QString>;
    // The job and both of its answers need the change, so they share one that lives until the last
    // of them is gone.
    auto shared = std::make_shared<ListChange>(std::move(change));
    const auto failed = [page, shared](const QString& sentence) {
        if (shared->onFailed)
            shared->onFailed(sentence);
        else
            AppToast::error(page, QStringLiteral("No se pudo guardar: ") + sentence);
    };
    runDatabaseJob<Refusal>(
        page,
        [shared](AppDb& db, TaskProgress&) -> Refusal {
            try {
                shared->apply(db);
            } catch (const CatalogueNameTaken& refusal) {
                return refusal.message();
            }
            return std::nullopt;
        },
        [shared, failed](Refusal refusal) {
            // An empty refusal means success. `onDone` is called unchecked, so the caller must set
            // it.
            if (!refusal)
                shared->onDone();
            else if (shared->onTaken)
                shared->onTaken(*refusal);
            else
                failed(*refusal);
        },
        failed);
}
