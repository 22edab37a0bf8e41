#include "selling/sale_submission.h"

#include "core/user_error.h"
#include "data/sales/fiscal_exception.h"
#include "db/db_error.h"
#include "db/error_sentence.h"
#include "net/remote_db.h"
#include "net/remote_outcome_unknown.h"
#include "selling/lan_sale_operation.h"
#include "selling/register_closed_error.h"
#include "selling/sale_recorder.h"

#include <thread>

namespace {

// Records the sale on `db` in one transaction of its own. Without a key the
// outcome of a remote commit whose answer was lost cannot be asked for again.
SaleOutcome recordOn(AppDb& db, const SaleRequest& request) {
    try {
        return SaleOutcome::savedAs(SaleRecorder(db).record(request));
    } catch (const RemoteOutcomeUnknown& e) {
        return SaleOutcome::unknownAfter(e.message(), false);
    } catch (const FiscalException& e) {
        return SaleOutcome::refusedFor(e.message(), true);
    } catch (const RegisterClosedError& e) {
        return SaleOutcome::registerClosedBy(e.message());
    } catch (const UserError& e) {
        return SaleOutcome::refusedFor(e.message());
    } catch (const DbError& e) {
        return SaleOutcome::refusedFor(e.userMessage());
    } catch (const std::exception&) {
        return SaleOutcome::refusedFor(errorSentence(std::current_exception()));
    }
}

// A principal of an older version keeps no sale keys: it records the sale
// through a remote transaction, as every register did before.
SaleOutcome recordThroughTransaction(RemoteDb& principal, SaleRequest request) {
    request.key.clear();
    // Such a principal's register read the stock just before the payment dialog.
    request.stockGuard = {};
    return recordOn(principal, request);
}

SaleOutcome askPrincipal(RemoteDb& principal, const SaleRequest& request, bool askedBefore,
                         const std::function<void(int ask)>& onAsk) {
    bool asked = askedBefore;
    QString problem;
    for (int ask = 0; ask < SaleSubmission::kAsks; ++ask) {
        if (ask > 0)
            std::this_thread::sleep_for(SaleSubmission::kPause);
        if (onAsk)
            onAsk(ask + 1);
        try {
            const std::optional<LanCodec::Json> answer = principal.sendIfOffered(
                LanSaleOperation::requestOf(request), SaleSubmission::kAskLimits);
            if (answer)
                return LanSaleOperation::readAnswer(*answer);
            if (!asked)
                return recordThroughTransaction(principal, request);
            problem = QStringLiteral("La PC principal ya no reconoce la venta por su clave.");
        } catch (const RemoteOutcomeUnknown& e) {
            asked = true;
            problem = e.message();
        } catch (const RemoteDbUnavailable& e) {
            // Not reached, or answered with an error: this request saved nothing.
            if (!asked)
                return SaleOutcome::refusedFor(e.message());
            problem = e.message();
        } catch (const UserError& e) {
            // An answer of a shape this register cannot read.
            asked = true;
            problem = e.message();
        }
    }
    return SaleOutcome::unknownAfter(problem, true);
}

}  // namespace

SaleOutcome SaleSubmission::submit(AppDb& db, const SaleRequest& request, bool askedBefore,
                                   const std::function<void(int ask)>& onAsk) {
    if (auto* principal = dynamic_cast<RemoteDb*>(&db))
        return askPrincipal(*principal, request, askedBefore, onAsk);
    return recordOn(db, request);
}

bool SaleSubmission::waitsOnNetwork(const AppDb& db) {
    return dynamic_cast<const RemoteDb*>(&db) != nullptr;
}
