#include "auth/factory_pin_notice.h"

#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"

#include <optional>

namespace {

struct Answer {
    QString company;
    quint64 pinsGeneration = 0;
    bool shows = false;
};

std::optional<Answer> gLast;

QString openCompanyKey() {
    return CompanyRegistry::current().id + QLatin1Char('\n') + LocalDb::instance().filePath();
}

}  // namespace

bool FactoryPinNotice::shows() {
    try {
        const QString company = openCompanyKey();
        const quint64 generation = UserRepository::pinsGeneration();
        if (!gLast || gLast->company != company || gLast->pinsGeneration != generation)
            gLast = Answer{company, generation, UserRepository().tienePinDeFabrica()};
        return gLast->shows;
    } catch (...) {
        // Asked again next time: the company may answer then.
        gLast.reset();
        return false;
    }
}
