#pragma once

#include "core/clock.h"

#include <QDate>
#include <QString>

class AppExec;
struct DocumentHeader;

// The own references of sales ("V-250314-0042"), returns ("D-..."),
// purchases ("C-..."), purchase orders ("PED-...") and quotes ("COT-..."): a
// prefix, the day as yyMMdd and a company-wide counter that never restarts.
class DocumentReference {
public:
    static inline const QString kSaleCounter = QStringLiteral("sale_seq");
    static inline const QString kReturnCounter = QStringLiteral("return_seq");
    static inline const QString kPurchaseCounter = QStringLiteral("purchase_seq");
    static inline const QString kPurchaseOrderCounter = QStringLiteral("porder_seq");
    static inline const QString kQuoteCounter = QStringLiteral("quote_seq");
    // Payroll runs take the number alone: "PL-0001", undated.
    static inline const QString kPayrollCounter = QStringLiteral("payroll_seq");
    // Layaways too: "AP-00001".
    static inline const QString kLayawayCounter = QStringLiteral("layaway_seq");
    // And repairs: "REP-00001".
    static inline const QString kRepairCounter = QStringLiteral("repair_seq");

    // Advances the counter kept under `counterKey` and forms the reference.
    // Call it inside the document's write transaction: the transaction's lock
    // keeps two registers from drawing the same value, and a document that is
    // rolled back gives its value back.
    static QString next(AppExec& exec, const QString& counterKey, const QString& prefix,
                        const QDate& day = Clock::today());
    // The counter step alone, under the same rule: the value kept under
    // `counterKey` (missing or not a whole number: 0) plus one, written back
    // and returned.
    static qint64 nextNumber(AppExec& exec, const QString& counterKey);
    // The counter step in a short write transaction of its own, to be taken
    // before the document's transaction opens: two registers never share a
    // value, and a document that fails afterwards uses its value up. On an
    // executor already inside a transaction it joins that one.
    static qint64 nextNumberApart(AppExec& exec, const QString& counterKey);
    // Dates a new document now and gives it the reference of that day with
    // the counter's next value, drawn apart as `nextNumberApart` draws it.
    static void stampApart(AppExec& exec, DocumentHeader& header, const QString& counterKey,
                           const QString& prefix);
    // An undated reference with the counter's next value, drawn apart.
    static QString nextUndatedApart(AppExec& exec, const QString& counterKey, const QString& prefix,
                                    int width);
    // "V-" + "250314" + "-" + "0042"; a counter past 9999 grows wider.
    static QString format(const QString& prefix, const QDate& day, qint64 counter);
    // An undated reference: "PL-" + "0042" for a width of 4; a counter past
    // the width grows wider, never cut.
    static QString formatUndated(const QString& prefix, qint64 counter, int width);
};
