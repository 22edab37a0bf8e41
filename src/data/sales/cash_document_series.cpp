/*
 * Numbers the documents of one series and books their cash, passing the series' own counter,
 * prefix, width and category, with cash as the payment method, to the shared reference and
 * register code.
 */
#include "data/sales/cash_document_series.h"

#include "data/cash/register_repository.h"
#include "data/models/sale_payment.h"
#include "data/sales/document_reference.h"

QString CashDocumentSeries::nextReference(AppExec& exec) const {
    return DocumentReference::nextUndatedApart(exec, counterKey, referencePrefix, referenceDigits);
}

CashMovement CashDocumentSeries::moveCash(AppExec& exec, const QString& type, const QString& note,
                                          double amount) const {
    return RegisterRepository(&exec).addMovement(std::nullopt, type, cashCategory,
                                                 SalePayment::kCash, note, amount, std::nullopt);
}
