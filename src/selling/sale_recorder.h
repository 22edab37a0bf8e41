#pragma once

#include "data/models/sale.h"
#include "selling/sale_request.h"

#include <QString>

#include <optional>

class AppDb;
class AppExec;

// The one home of "record this sale", for the counter on its own file and for
// the principal PC on behalf of its registers. In one transaction on the
// database given: the sale already stored under the request's key when there
// is one; otherwise, while a register is open, the next fiscal number (when
// asked for and the business is set up for it), the sale, dated inside the
// transaction, and its activity entry. A register's sale whose guarded stock
// was sold meanwhile is refused (StockShortError). A refusal leaves nothing written and
// no fiscal number used up.
class SaleRecorder {
public:
    static inline const QString kRegisterClosed =
        QStringLiteral("La caja se cerró mientras cobrabas. Abrí la caja y cobrá de nuevo.");

    explicit SaleRecorder(AppDb& db) : db_(db) {}

    // Throws UserError with the sentence to show (FiscalException when no
    // fiscal number can be given, RegisterClosedError when no register is
    // open, StockShortError), or what the database raises.
    Sale record(const SaleRequest& request) const;

    // The sale stored under that key, if any.
    static std::optional<Sale> byKey(AppExec& exec, const QString& key);

private:
    AppDb& db_;
};
