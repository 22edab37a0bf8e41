/*
 * Moves the ticket options between the static members and two stores, the company's settings and
 * the machine's `GlobalStore`. `load` first carries device keys over from the company to the
 * machine, then reads both stores. `save` writes the company half in a transaction and then the
 * machine half; `saveCompany` and `machineValues` offer each half to a caller with its own
 * transaction. A new option needs its key, a read in `load` and a write in the half it is read
 * from. Defaults stand both in the member initialisers and in `load`, and the two must agree.
 */
#include "data/settings/print_settings.h"

#include "core/global_store.h"
#include "core/machine_numbers.h"
#include "data/company/local_db.h"
#include "data/settings/pos_settings.h"
#include "db/app_meta.h"

namespace {

const QString kPaper = QStringLiteral("pr_paper");
const QString kCopies = QStringLiteral("pr_copies");
const QString kCutLines = QStringLiteral("pr_cut_lines");
const QString kPreprinted = QStringLiteral("pr_preprinted");
const QString kPaymentSlip = QStringLiteral("pr_payment_slip");
const QString kBusiness = QStringLiteral("pr_business");
const QString kSar = QStringLiteral("pr_sar");
const QString kCustomer = QStringLiteral("pr_customer");
const QString kCustomerRtn = QStringLiteral("pr_customer_rtn");
const QString kCashier = QStringLiteral("pr_cashier");
const QString kProductCode = QStringLiteral("pr_prod_code");
const QString kDiscounts = QStringLiteral("pr_discounts");
const QString kTax = QStringLiteral("pr_tax");
const QString kExempt = QStringLiteral("pr_exempt");
const QString kWords = QStringLiteral("pr_words");
const QString kTime = QStringLiteral("pr_time");
const QString kMethod = QStringLiteral("pr_method");
const QString kBalance = QStringLiteral("pr_balance");
const QString kBarcode = QStringLiteral("pr_barcode");
const QString kQr = QStringLiteral("pr_qr");
const QString kHeader = QStringLiteral("pr_header");
const QString kNoteTop = QStringLiteral("pr_note_top");
const QString kNoteBottom = QStringLiteral("pr_note_bottom");
const QString kNoteCredit = QStringLiteral("pr_note_credit");
const QString kPrinterReceipt = QStringLiteral("pr_printer_receipt");

const QString kAccents = QStringLiteral("pr_accents");
const QString kCutPaper = QStringLiteral("pr_cut_paper");
const QString kOpenDrawer = QStringLiteral("pr_open_drawer");
const QString kPrinterKitchen = QStringLiteral("pr_printer_kitchen");
const QString kPrinterBar = QStringLiteral("pr_printer_bar");
const QString kPrinterReport = QStringLiteral("pr_printer_report");
// Takes the key's name from `MachineNumbers`, so that the key copied and saved here is the one
// `load` reads through `MachineNumbers::read`.
const QString kKitchenWidth = QLatin1String(MachineNumbers::kKitchenWidth.name);
const QString kKitchenRed = QStringLiteral("pr_kitchen_red");

// Both stores answer a null text for a key they do not hold.
std::optional<QString> present(const QString& value) {
    return value.isNull() ? std::nullopt : std::optional(value);
}

std::optional<QString> fromCompany(const QString& key) {
    return present(LocalDb::instance().getMeta(key));
}

std::optional<QString> fromMachine(const QString& key) {
    return present(GlobalStore::get(key));
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

const QString PrintSettings::kDefaultNoteBottom = QStringLiteral("¡Gracias por su compra!");
// The signature line is 23 underscores, placed between a blank line and its caption.
const QString PrintSettings::kDefaultNoteCredit =
    QStringLiteral("Pagaré a la vista de esta factura el monto indicado.\n\n") +
    QString(23, QLatin1Char('_')) + QStringLiteral("\nFirma del cliente");

// Has to stay below the two default texts: statics of one source file are initialised in the order
// of their definitions, and these two copy them.
QString PrintSettings::noteBottom = PrintSettings::kDefaultNoteBottom;
QString PrintSettings::noteCredit = PrintSettings::kDefaultNoteCredit;

int PrintSettings::readInt(const std::optional<QString>& stored, int fallback) {
    if (!stored)
        return fallback;
    bool ok = false;
    // A text such as "2.5" or a number too large for an int clears `ok` and gives the fallback; "
    // 2 " gives 2. Zero and negative numbers are returned as they are.
    const int value = stored->trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void PrintSettings::copyDeviceKeysToMachine() {
    // The same eight keys that `machineValues` writes; a new device key that companies may already
    // hold belongs in both lists.
    for (const QString& key : {kAccents, kCutPaper, kOpenDrawer, kPrinterKitchen, kPrinterBar,
                               kPrinterReport, kKitchenWidth, kKitchenRed}) {
        // A value already on the machine wins, so opening another company does not replace it.
        // This read stands outside the `try`: a failing machine store reaches the caller of
        // `load`, while a failed copy skips just its own key.
        if (fromMachine(key))
            continue;
        try {
            const QString value = LocalDb::instance().getMeta(key);
            // An empty value is not copied, which leaves the key absent on the machine for another
            // company to fill.
            if (!value.isEmpty())
                GlobalStore::set(key, value);
        } catch (...) {
            // A key that cannot be copied is tried again at the next load.
        }
    }
}

void PrintSettings::load() {
    // Has to come before the machine reads below, or a key still held by the company would show
    // its default for this session.
    copyDeviceKeysToMachine();

    paper = fromCompany(kPaper).value_or(QStringLiteral("half"));
    copies = readInt(fromCompany(kCopies), 1);
    cutLines = readInt(fromCompany(kCutLines), 3);
    preprinted = PosSettings::readFlag(fromCompany(kPreprinted), false);
    paymentSlip = PosSettings::readFlag(fromCompany(kPaymentSlip), true);
    showBusiness = PosSettings::readFlag(fromCompany(kBusiness), true);
    showSar = PosSettings::readFlag(fromCompany(kSar), true);
    showCustomer = PosSettings::readFlag(fromCompany(kCustomer), true);
    showCustomerRtn = PosSettings::readFlag(fromCompany(kCustomerRtn), true);
    showCashier = PosSettings::readFlag(fromCompany(kCashier), true);
    showProductCode = PosSettings::readFlag(fromCompany(kProductCode), false);
    showDiscounts = PosSettings::readFlag(fromCompany(kDiscounts), true);
    showTax = PosSettings::readFlag(fromCompany(kTax), true);
    showExempt = PosSettings::readFlag(fromCompany(kExempt), true);
    showWords = PosSettings::readFlag(fromCompany(kWords), false);
    showTime = PosSettings::readFlag(fromCompany(kTime), true);
    showMethod = PosSettings::readFlag(fromCompany(kMethod), true);
    showBalance = PosSettings::readFlag(fromCompany(kBalance), true);
    barcode = PosSettings::readFlag(fromCompany(kBarcode), false);
    qr = PosSettings::readFlag(fromCompany(kQr), false);
    header = fromCompany(kHeader).value_or(QString());
    noteTop = fromCompany(kNoteTop).value_or(QString());
    // Only a missing key takes the default text, so a note stored as an empty text stays empty.
    noteBottom = fromCompany(kNoteBottom).value_or(kDefaultNoteBottom);
    noteCredit = fromCompany(kNoteCredit).value_or(kDefaultNoteCredit);
    // The receipt printer is a company setting, unlike the kitchen, bar and report printers read
    // from the machine below; `saveCompany` writes it back to the same store.
    printerReceipt = fromCompany(kPrinterReceipt).value_or(QString());

    cutPaper = PosSettings::readFlag(fromMachine(kCutPaper), true);
    openDrawer = PosSettings::readFlag(fromMachine(kOpenDrawer), false);
    accents = PosSettings::readFlag(fromMachine(kAccents), true);
    printerKitchen = fromMachine(kPrinterKitchen).value_or(QString());
    printerBar = fromMachine(kPrinterBar).value_or(QString());
    kitchenWidth = MachineNumbers::read(MachineNumbers::kKitchenWidth);
    kitchenRed = PosSettings::readFlag(fromMachine(kKitchenRed), false);
    printerReport = fromMachine(kPrinterReport).value_or(QString());
}

void PrintSettings::save() {
    // The two stores share no transaction, so the order matters: a failure here throws before the
    // machine is touched, while a failure in `setMany` leaves the company rows already committed.
    LocalDb::instance().database().transaction([](AppExec& exec) { saveCompany(exec); });
    GlobalStore::setMany(machineValues());
}

void PrintSettings::saveCompany(AppExec& exec) {
    // Each row goes through the executor given, so a rollback by the caller undoes them together.
    // The members themselves are not restored by that; they keep the values the page set.
    const auto write = [&exec](const QString& key, const QString& value) {
        AppMeta::set(exec, key, value);
    };
    write(kPaper, paper);
    // Written as plain decimal text, which `readInt` parses back.
    write(kCopies, QString::number(copies));
    write(kCutLines, QString::number(cutLines));
    write(kPreprinted, flagText(preprinted));
    write(kPaymentSlip, flagText(paymentSlip));
    write(kBusiness, flagText(showBusiness));
    write(kSar, flagText(showSar));
    write(kCustomer, flagText(showCustomer));
    write(kCustomerRtn, flagText(showCustomerRtn));
    write(kCashier, flagText(showCashier));
    write(kProductCode, flagText(showProductCode));
    write(kDiscounts, flagText(showDiscounts));
    write(kTax, flagText(showTax));
    write(kExempt, flagText(showExempt));
    write(kWords, flagText(showWords));
    write(kTime, flagText(showTime));
    write(kMethod, flagText(showMethod));
    write(kBalance, flagText(showBalance));
    write(kBarcode, flagText(barcode));
    write(kQr, flagText(qr));
    write(kHeader, header);
    write(kNoteTop, noteTop);
    write(kNoteBottom, noteBottom);
    write(kNoteCredit, noteCredit);
    write(kPrinterReceipt, printerReceipt);
}

QMap<QString, QString> PrintSettings::machineValues() {
    // Nothing is written here: `save` hands the whole map to a single `setMany` call. Flags use
    // the same "1" and "0" as the company rows, so `readFlag` serves both stores.
    return {{kCutPaper, flagText(cutPaper)},     {kOpenDrawer, flagText(openDrawer)},
            {kAccents, flagText(accents)},       {kPrinterKitchen, printerKitchen},
            {kPrinterBar, printerBar},           {kKitchenWidth, QString::number(kitchenWidth)},
            {kKitchenRed, flagText(kitchenRed)}, {kPrinterReport, printerReport}};
}
