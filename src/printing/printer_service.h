#pragma once

#include "printing/intake_slip_data.h"
#include "printing/kitchen_order_data.h"
#include "printing/label_data.h"
#include "printing/network_printer.h"
#include "printing/payment_slip_data.h"
#include "printing/print_result.h"
#include "printing/printer_config.h"
#include "printing/receipt_data.h"

#include <QByteArray>
#include <QFuture>
#include <QMap>
#include <QStringList>

#include <functional>

class RawSpooler;

// The one door through which the system prints. Builders run on the calling
// (UI) thread, where settings, layout and logo live; the bytes go to the print
// worker and the answer comes back as a future (see `PrintQueue::whenDone`).
// A printer failure is an answer, never an exception, and changes nothing.
class PrinterService {
public:
    static constexpr int kMaxCopies = 5;

    static PrinterService& instance();

    // The receipt printer, read anew at every print so a changed setting
    // applies to the next ticket.
    PrinterConfig getConfig();
    // Throws a `UserError` when `global.json` cannot be written.
    void saveConfig(const PrinterConfig& config);
    // The machine keys `saveConfig` writes, with their stored texts.
    static QMap<QString, QString> configValues(const PrinterConfig& config);
    // The printers installed on this PC (empty when the spooler cannot be
    // read). Blocks on the spooler.
    QStringList installedPrinters();

    // `copies` of the sale ticket (print settings, 1 to 5), stopping at the
    // first one not printed. A reprint passes `drawerKick` false so the drawer
    // stays shut.
    QFuture<PrintResult> printReceipt(const ReceiptData& data, bool drawerKick = true);
    QString receiptPreviewText(const ReceiptData& data);
    QFuture<PrintResult> printKitchenOrder(const KitchenOrderData& data);
    QFuture<PrintResult> printBarOrder(const KitchenOrderData& data);
    QFuture<PrintResult> printPaymentSlip(const PaymentSlipData& data);
    QFuture<PrintResult> printIntakeSlip(const IntakeSlipData& data);
    QFuture<PrintResult> printLabel(const LabelData& data);
    // The settings page's checks of the receipt printer and of a station.
    QFuture<PrintResult> printTest();
    QFuture<PrintResult> printKitchenTest(bool bar);

    // Where tests capture the jobs; nullptr goes back to the system's.
    void setSpooler(RawSpooler* spooler) { spooler_ = spooler; }
    void setNetworkLimits(const NetworkPrinter::Limits& limits) { limits_ = limits; }

private:
    PrinterService() = default;

    void copyKeysFromCompany();
    QFuture<PrintResult> send(const PrinterConfig& config, const QByteArray& bytes,
                              const std::function<QString()>& plainText, int copies = 1);
    QFuture<PrintResult> printStation(const KitchenOrderData& data, const QString& printer);

    RawSpooler* spooler_ = nullptr;
    NetworkPrinter::Limits limits_;
};
