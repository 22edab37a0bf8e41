/*
 * Turns a received repair into the data of its intake slip and sends that to the printer. Printing
 * is followed through the print queue: once the job is done, its result is shown over the calling
 * widget, with a retry that goes through print() again from the start.
 */
#include "ui/repairs/intake_slip_print.h"

#include "data/sales/document_stamp.h"
#include "data/settings/business_kind.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/feedback/print_outcome.h"

#include <QPointer>
#include <QWidget>

IntakeSlipData IntakeSlipPrint::dataFor(const Business& business, const RepairTerms& terms,
                                        const Repair& repair) {
    IntakeSlipData data;
    DocumentStamp::business(business, data);
    data.reference = repair.reference;
    data.receivedAt = repair.receivedAt;
    data.customerName = repair.customerName;
    data.customerPhone = repair.customerPhone;
    data.deviceWord = terms.device;
    data.serialLabel = terms.idLabel;
    data.extraLabel = terms.extraLabel;
    data.device = repair.deviceLabel();
    data.serial = repair.serial;
    // The label above is set either way; for a private field just the value is left empty.
    data.extraValue = terms.extraPrivate ? QString() : repair.unlockCode;
    data.reportedFault = repair.reportedFault;
    data.receivedState = repair.receivedState;
    data.accessories = repair.accessories;
    data.promisedAt = repair.promisedAt;
    data.estimate = repair.quoted;
    data.advance = repair.deposit;
    data.receivedBy = repair.technicianName;
    return data;
}

void IntakeSlipPrint::print(QWidget* context, const Repair& repair, const Business& business) {
    const IntakeSlipData data = dataFor(business, BusinessKind::current().repair, repair);
    PrintQueue::whenDone(
        PrinterService::instance().printIntakeSlip(data), context,
        [context, repair, business](const PrintResult& result) {
            // The repair and the business were captured by value, because the result may arrive
            // after the caller's own objects are gone.
            showPrintOutcome(
                context, result,
                {.printed = QStringLiteral("Comprobante impreso"),
                 .previewTitle = QStringLiteral("Comprobante"),
                 .previewSubtitle = QStringLiteral("Comprobante de recepción ") + repair.reference,
                 .errorTitle = QStringLiteral("Comprobante"),
                 .errorFallback = QStringLiteral("No se pudo imprimir")},
                [alive = QPointer<QWidget>(context), repair, business] {
                    // The retry may be tapped after the widget was destroyed; the QPointer is null
                    // by then and nothing is printed. Otherwise the slip's data is built afresh,
                    // in the terms of the kind current at that moment.
                    if (alive)
                        guarded(alive, [&] { print(alive, repair, business); });
                });
        });
}
