#include "auth/factory_pin_notice.h"

#include "data/company/company_registry.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"

#include <optional>

namespace {

struct Asked {
    QString company;
    quint64 pinsGeneration = 0;

    bool operator==(const Asked& other) const = default;
};

struct Answer {
    Asked asked;
    bool shows = false;
};

std::optional<Answer> gLast;

Asked askedNow() {
    return {CompanyRegistry::current().id + QLatin1Char('\n') + LocalDb::instance().filePath(),
            UserRepository::pinsGeneration()};
}

}  // namespace

void FactoryPinNotice::find(DatabaseTaskLine& line, std::function<void(bool shows)> onAnswer) {
    const Asked asked = askedNow();
    if (gLast && gLast->asked == asked) {
        onAnswer(gLast->shows);
        return;
    }
    line.run<bool>(
        [](AppDb& db, TaskProgress&) { return UserRepository(&db).tienePinDeFabrica(); },
        [asked, onAnswer](bool shows) {
            // An answer for another company, or for PINs changed since, is
            // dropped: whoever changed them asks again.
            if (askedNow() != asked)
                return;
            gLast = Answer{asked, shows};
            onAnswer(shows);
        },
        // Asked again next time: the company may answer then.
        [onAnswer](const QString&) { onAnswer(false); });
}
