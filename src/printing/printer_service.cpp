/*
 * Turns each kind of document into printer bytes and routes them to the configured printer. A
 * print method reads the config, builds the bytes on the calling thread and passes them to send
 * with a function that makes the text twin. send answers at once when the printer's address or
 * name is blank or no printer type matches; otherwise it queues a job holding what it needs. The
 * configuration lives in GlobalStore, and getConfig first lets copyKeysFromCompany fill missing
 * keys from LocalDb.
 */
#include "printing/printer_service.h"

#include "core/clock.h"
#include "core/global_store.h"
#include "core/machine_numbers.h"
#include "data/company/local_db.h"
#include "data/settings/print_settings.h"
#include "platform/raw_spooler.h"
#include "printing/intake_slip_builder.h"
#include "printing/kitchen_order_builder.h"
#include "printing/label_builder.h"
#include "printing/payment_slip_builder.h"
#include "printing/print_queue.h"
#include "printing/receipt_builder.h"
#include "printing/test_page.h"

#include <QtConcurrent>

#include <algorithm>

namespace {

const QString kType = QStringLiteral("printer_type");
const QString kIp = QStringLiteral("printer_ip");
const QString kPort = QLatin1String(MachineNumbers::kPrinterPort.name);
const QString kWidth = QLatin1String(MachineNumbers::kPrinterWidth.name);
const QString kName = QStringLiteral("printer_name");
const QString kMoved = QStringLiteral("printer_movido");

const QString kNetwork = QStringLiteral("network");
const QString kWindows = QStringLiteral("windows");

// Only a null text counts as missing; a key stored empty comes back as a value and replaces the
// default.
std::optional<QString> stored(const QString& key) {
    const QString value = GlobalStore::get(key);
    return value.isNull() ? std::nullopt : std::optional(value);
}

// Wraps an answer known at once, so callers handle a future in every case.
QFuture<PrintResult> answered(const PrintResult& result) {
    return QtFuture::makeReadyFuture(result);
}

}  // namespace

PrinterService& PrinterService::instance() {
    static PrinterService service;
    return service;
}

void PrinterService::copyKeysFromCompany() {
    // The flag limits the copy to one run; afterwards company values no longer reach these
    // settings.
    if (GlobalStore::get(kMoved) == QLatin1String("1"))
        return;
    try {
        for (const QString& key : {kType, kIp, kPort, kWidth, kName}) {
            // A key already set on this PC wins over the company's value.
            if (!GlobalStore::get(key).isNull())
                continue;
            const QString value = LocalDb::instance().getMeta(key);
            if (!value.isEmpty())
                GlobalStore::set(key, value);
        }
    } catch (const std::exception&) {
        // Keys not copied by now stay with their defaults on this PC.
    }
    GlobalStore::set(kMoved, QStringLiteral("1"));
}

PrinterConfig PrinterService::getConfig() {
    // Has to come before the reads, or the first config would show defaults in place of the copied
    // values.
    copyKeysFromCompany();
    PrinterConfig config;
    config.type = stored(kType).value_or(config.type);
    config.ip = stored(kIp).value_or(config.ip);
    config.port = MachineNumbers::read(MachineNumbers::kPrinterPort);
    config.width = MachineNumbers::read(MachineNumbers::kPrinterWidth);
    config.name = stored(kName).value_or(config.name);
    return config;
}

QMap<QString, QString> PrinterService::configValues(const PrinterConfig& config) {
    return {{kType, config.type},
            {kIp, config.ip},
            {kPort, QString::number(config.port)},
            {kWidth, QString::number(config.width)},
            {kName, config.name}};
}

void PrinterService::saveConfig(const PrinterConfig& config) {
    GlobalStore::setMany(configValues(config));
}

QStringList PrinterService::installedPrinters() {
    // A spooler set through setSpooler takes the system's place, here and in send.
    return (spooler_ ? spooler_ : &RawSpooler::system())->list();
}

// plainText is called before send returns, and only when neither printer type matches, so callers
// may pass lambdas that refer to their locals.
QFuture<PrintResult> PrinterService::send(const PrinterConfig& config, const QByteArray& bytes,
                                          const std::function<QString()>& plainText, int copies) {
    std::function<PrintResult()> sendOnce;
    if (config.type == kNetwork) {
        if (config.ip.trimmed().isEmpty())
            return answered(PrintResult::failure(
                QStringLiteral("No hay IP de impresora configurada (Configuración → Impresora).")));
        // The job may run after this call has returned, so it holds its own host, bytes and
        // limits; a later setNetworkLimits does not touch queued jobs.
        sendOnce = [host = config.ip, port = config.port, bytes, limits = limits_] {
            return NetworkPrinter::send(host, port, bytes, limits);
        };
    } else if (config.type == kWindows) {
        if (config.name.trimmed().isEmpty())
            return answered(PrintResult::failure(
                QStringLiteral("Elegí la impresora de Windows en Configuración → Impresora.")));
        // Only the pointer is kept, so a spooler given to setSpooler must outlive the jobs queued
        // with it.
        RawSpooler* spooler = spooler_ ? spooler_ : &RawSpooler::system();
        sendOnce = [spooler, name = config.name, bytes] {
            const std::optional<QString> error = spooler->printRaw(name, bytes);
            return error ? PrintResult::failure(*error) : PrintResult::done();
        };
    } else {
        return answered(PrintResult::previewOf(plainText()));
    }
    // All copies form one job, so another ticket cannot slip in between them. With three copies, a
    // failure of the second skips the third and is the answer; an unconfirmed second followed by a
    // confirmed third still ends as unconfirmed.
    return PrintQueue::instance().run([sendOnce, copies] {
        PrintResult answer = PrintResult::done();
        for (int copy = 0; copy < copies; ++copy) {
            const PrintResult sent = sendOnce();
            if (!sent.printed)
                return sent;
            // Confirmed only when every copy was.
            if (!sent.confirmed)
                answer = sent;
        }
        return answer;
    });
}

QFuture<PrintResult> PrinterService::printReceipt(const ReceiptData& data, bool drawerKick) {
    const PrinterConfig config = getConfig();
    const ReceiptBuilder builder =
        ReceiptBuilder::withCurrentSettings(data, config.width, drawerKick);
    // A setting of 0 prints one copy and one of 9 prints five.
    const int copies = std::clamp(PrintSettings::copies, 1, kMaxCopies);
    return send(
        config, builder.toEscPos(), [&builder] { return builder.toPlainText(); }, copies);
}

QString PrinterService::receiptPreviewText(const ReceiptData& data) {
    return ReceiptBuilder::withCurrentSettings(data, getConfig().width).toPlainText();
}

QFuture<PrintResult> PrinterService::printStation(const KitchenOrderData& data,
                                                  const QString& printer) {
    PrinterConfig config = getConfig();
    const int kitchenWidth =
        MachineNumbers::fit(MachineNumbers::kKitchenWidth, PrintSettings::kitchenWidth);
    // A kitchen width of 0 means none of its own: the order is laid out for the receipt printer's
    // width.
    const int width = kitchenWidth != 0 ? kitchenWidth : config.width;
    const KitchenOrderBuilder builder(data, width);
    // A named station printer goes through the Windows spooler whatever the receipt printer's
    // type; a blank name sends the order to the receipt printer.
    if (!printer.trimmed().isEmpty()) {
        config.type = kWindows;
        config.name = printer;
        config.width = width;
    }
    return send(config, builder.toEscPos(), [&builder] { return builder.toPlainText(); });
}

QFuture<PrintResult> PrinterService::printKitchenOrder(const KitchenOrderData& data) {
    return printStation(data, PrintSettings::printerKitchen);
}

QFuture<PrintResult> PrinterService::printBarOrder(const KitchenOrderData& data) {
    // Without this check a blank bar printer name would make printStation fall back to the receipt
    // printer.
    if (!PrintSettings::hasBar())
        return answered(PrintResult::failure(
            QStringLiteral("No hay impresora de barra configurada (Configuración → Impresión).")));
    return printStation(data, PrintSettings::printerBar);
}

QFuture<PrintResult> PrinterService::printPaymentSlip(const PaymentSlipData& data) {
    const PrinterConfig config = getConfig();
    const PaymentSlipBuilder builder(data, config.width);
    return send(config, builder.toEscPos(), [&builder] { return builder.toPlainText(); });
}

QFuture<PrintResult> PrinterService::printIntakeSlip(const IntakeSlipData& data) {
    const PrinterConfig config = getConfig();
    const IntakeSlipBuilder builder(data, config.width);
    return send(config, builder.toEscPos(), [&builder] { return builder.toPlainText(); });
}

QFuture<PrintResult> PrinterService::printLabel(const LabelData& data) {
    // Unlike the slips, a label takes no paper width from the config.
    const LabelBuilder builder(data);
    return send(getConfig(), builder.toEscPos(), [&builder] { return builder.toPlainText(); });
}

QFuture<PrintResult> PrinterService::printTest() {
    const PrinterConfig config = getConfig();
    return send(config, TestPage::escPos(config),
                [&config] { return TestPage::plainText(config.width); });
}

QFuture<PrintResult> PrinterService::printKitchenTest(bool bar) {
    const KitchenOrderData order = TestPage::kitchenSample(bar, Clock::now());
    // Takes the same path as real orders, so the test also exercises the choice of station printer
    // and the answer for a bar that is not set up.
    return bar ? printBarOrder(order) : printKitchenOrder(order);
}
