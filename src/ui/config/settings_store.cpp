/*
 * Moves settings between the page's typed text and the stores behind it. `load` gathers the
 * company database, the service singletons and the process-wide holders into one draft. `save`
 * goes the other way: `refusal` first, then the writes of `steps()` inside one transaction, then
 * this PC's keys just before the commit. The small parsing helpers decide how typed text becomes a
 * number or takes a fallback, and the write functions rest on them. Some steps save a process-wide
 * holder, so what they store is what that holder contains at that moment.
 */
#include "ui/config/settings_store.h"

#include "core/global_store.h"
#include "core/horario_de_caja.h"
#include "core/loyalty_config.h"
#include "core/machine_numbers.h"
#include "core/module_notifiers.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "customer_display/customer_display_settings.h"
#include "data/catalogue/batch_repository.h"
#include "data/catalogue/product_defaults.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/people/loyalty_service.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "fiscal/falta_del_regimen.h"
#include "fiscal/fiscal_service.h"
#include "printing/printer_service.h"
#include "scale/scale_service.h"
#include "support/update_service.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// `load` and the "session lock" step share this key; they must keep using the same one or the
// saved value is not read back.
const QString kLockMinutesKey = QStringLiteral("session_lock_minutes");
const QString kLastManualBackupKey = QStringLiteral("last_manual_backup");
const QString kDefaultLockMinutes = QStringLiteral("30");

// These defaults replace a field that is blank or unreadable; the maxima below bound what was
// typed.
constexpr double kDefaultTip = 10;
constexpr double kMaxTip = 100;
constexpr double kMaxTaxRate = 100;
constexpr qint64 kMaxScheduleMinutes = 240;
constexpr double kDefaultEarnPer = 10;
constexpr double kDefaultPointValue = 1;

// Text made of spaces alone counts as empty and gives the fallback.
QString trimmedOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Amounts: commas are thousands separators.
double amountOr(const QString& text, double fallback) {
    // "1,250.5" is read as 1250.5. A rate must not come through here: "15,5" would lose its comma
    // and become 155.
    return finiteNumberOr(QString(text).remove(u','), fallback);
}

// Rates: a comma is the decimal point ("15,5" is 15.5).
double rateOr(const QString& text, double fallback) {
    return finiteNumberOr(QString(text).replace(u',', u'.'), fallback);
}

// Empty text, decimals such as "3.5" and values too large for 64 bits all give the fallback.
// Negative numbers pass, which is why the schedule minutes are clamped by the caller.
qint64 wholeOr(const QString& text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

void writeBusiness(AppExec& exec, const SettingsDraft& d) {
    const BusinessRepository repository(&exec);
    // The CAI columns mirror the invoice range, which its own step writes.
    Business b = repository.get();
    // `b` starts from the stored row, so columns not assigned below are written back unchanged.
    // This second, fresh object only supplies the texts used for names, symbol and price labels
    // left blank.
    const Business defaults;
    b.name = trimmedOr(d.name, defaults.name);
    b.rtn = d.rtn.trimmed();
    b.address = d.address.trimmed();
    b.phone = d.phone.trimmed();
    b.currencySymbol = trimmedOr(d.currencySymbol, defaults.currencySymbol);
    // An empty rate is stored as 0, matching `taxRateRefusal`, which lets an empty field through.
    b.taxRate = rateOr(d.taxRate, 0);
    b.sarLegend = d.legend.trimmed();
    b.priceLabel2 = trimmedOr(d.priceLabel2, defaults.priceLabel2);
    b.priceLabel3 = trimmedOr(d.priceLabel3, defaults.priceLabel3);
    b.priceLabel4 = trimmedOr(d.priceLabel4, defaults.priceLabel4);
    b.sarEnabled = d.sarEnabled;
    b.tipEnabled = d.tipEnabled;
    // "150" is stored as 100, "-5" as 0, and a blank field as 10.
    b.tipRate = std::clamp(rateOr(d.tipRate, kDefaultTip), 0.0, kMaxTip);
    b.tipTaxed = d.tipTaxed;
    // Text that is no time of day is stored as empty, not refused.
    b.cajaHoraApertura = SettingsStore::horaLimpia(d.opening);
    b.cajaHoraCierre = SettingsStore::horaLimpia(d.closing);
    // Both minute fields are held between 0 and 240: "500" is stored as 240 and "-10" as 0.
    b.cajaToleranciaMinutos = std::clamp(wholeOr(d.tolerance, HorarioDeCaja::kDefaultTolerancia),
                                         qint64(0), kMaxScheduleMinutes);
    b.cajaAvisoMinutosAntes = std::clamp(wholeOr(d.warning, HorarioDeCaja::kDefaultAvisoAntes),
                                         qint64(0), kMaxScheduleMinutes);
    repository.update(b);
}

// Replaces the stored range of one kind with the typed one. The next number follows the store
// unless the user typed in it: with a page opened at 120 and sales that have since reached 125,
// saving writes 125. `kind`, `name` and the fallback document type come from the calling step, not
// from the draft.
void writeRange(AppExec& exec, const RangeDraft& d, const QString& kind, const QString& name,
                const QString& defaultDocType) {
    if (!d.present)
        return;
    const FiscalService fiscal(&exec);
    const std::optional<FiscalRange> stored = fiscal.of(kind);
    // The draft may have had this range at load while the row is gone now; it is then not created
    // again.
    if (!stored)
        return;
    FiscalRange range;
    range.kind = kind;
    range.name = name;
    range.cai = d.cai.trimmed();
    range.establishment = trimmedOr(d.establishment, QStringLiteral("000"));
    range.point = trimmedOr(d.point, QStringLiteral("001"));
    range.docType = trimmedOr(d.docType, defaultDocType);
    range.rangeFrom = wholeOr(d.rangeFrom, 0);
    range.rangeTo = wholeOr(d.rangeTo, 0);
    // Read inside this transaction: a number issued while the page was open
    // is never handed out again.
    range.nextNumber = d.nextEdited ? wholeOr(d.nextNumber, 0) : stored->nextNumber;
    range.limitDate = d.limitDate.trimmed();
    fiscal.save(range);
}

// Blank fields become 10 for `earnPer`, 1 for `pointValue` and 0 for `minRedeem`. The executor is
// passed on so that this write belongs to the save's transaction.
void writeLoyalty(AppExec& exec, const SettingsDraft& d) {
    LoyaltyConfig config;
    config.enabled = d.loyaltyEnabled;
    config.earnPer = amountOr(d.earnPer, kDefaultEarnPer);
    config.pointValue = amountOr(d.pointValue, kDefaultPointValue);
    config.minRedeem = static_cast<int>(wholeOr(d.minRedeem, 0));
    LoyaltyService::instance().save(config, &exec);
}

void fillRange(RangeDraft& d, const std::optional<FiscalRange>& range) {
    // Starting from an empty draft also clears `present` and `nextEdited`, so a missing range
    // leaves no earlier text behind and a loaded one counts as not yet typed in.
    d = RangeDraft();
    if (!range)
        return;
    d.present = true;
    d.cai = range->cai;
    d.establishment = range->establishment;
    d.point = range->point;
    d.docType = range->docType;
    // A stored 0 becomes an empty field, and `writeRange` reads an empty field back as 0.
    d.rangeFrom = SettingsStore::plainNumberOrEmpty(double(range->rangeFrom));
    d.rangeTo = SettingsStore::plainNumberOrEmpty(double(range->rangeTo));
    d.nextNumber = SettingsStore::plainNumberOrEmpty(double(range->nextNumber));
    d.limitDate = range->limitDate;
}

PrinterConfig printerConfigOf(const PrinterDraft& d) {
    PrinterConfig config;
    config.type = d.type.isEmpty() ? config.type : d.type;
    config.ip = d.ip.trimmed();
    config.port = MachineNumbers::fit(MachineNumbers::kPrinterPort, d.port);
    // Unless the width was picked on this page, the current one is read again here, so a width
    // stored elsewhere since the page loaded is not overwritten with the old value.
    config.width = d.widthChanged ? d.width : PrinterService::instance().getConfig().width;
    config.name = d.name;
    return config;
}

void fillPrinter(PrinterDraft& d) {
    const PrinterConfig config = PrinterService::instance().getConfig();
    d = PrinterDraft();
    d.type = config.type;
    d.ip = config.ip;
    d.port = QString::number(config.port);
    d.width = config.width;
    d.name = config.name;
    d.installed = PrinterService::instance().installedPrinters();
    // Keeps the stored printer among the choices even when the spooler no longer lists it.
    if (!d.name.isEmpty() && !d.installed.contains(d.name))
        d.installed.prepend(d.name);
}

// `saveCompany` receives no draft, so the holders must be assigned before the call. The credit
// note text is the one kept with its outer spaces.
void writePrintSettings(AppExec& exec, const SettingsDraft& d) {
    PrintSettings::header = d.header.trimmed();
    PrintSettings::noteTop = d.noteTop.trimmed();
    PrintSettings::noteBottom = d.noteBottom.trimmed();
    PrintSettings::noteCredit = d.noteCredit;
    PrintSettings::saveCompany(exec);
}

void writeScale(AppExec& exec, const SettingsDraft& d) {
    ScaleService::instance().saveConfig(exec, SettingsStore::scaleConfigOf(d, true));
}

int displayPortOf(const QString& typed) {
    return MachineNumbers::fit(MachineNumbers::kDisplayPort, typed);
}

}  // namespace

ScaleConfig SettingsStore::scaleConfigOf(const SettingsDraft& d, bool forSaving) {
    const ScaleConfig defaults;
    ScaleConfig config;
    config.enabled = d.scaleEnabled;
    config.prefix = forSaving ? trimmedOr(d.scalePrefix, defaults.prefix) : d.scalePrefix.trimmed();
    // Anything other than "price" falls back to the default mode, so an unknown text is never
    // passed on.
    config.mode = d.scaleMode == QLatin1String("price") ? d.scaleMode : defaults.mode;
    config.divisor = static_cast<int>(wholeOr(d.scaleDivisor, defaults.divisor));
    return config;
}

// The steps share one signature so that `save` can run them in a plain loop. The "point of sale"
// step ignores the draft, which has no fields for it, and saves the `PosSettings` holder instead.
const QList<SettingsStore::Step>& SettingsStore::steps() {
    static const QList<Step> steps = {
        {QStringLiteral("business"), writeBusiness},
        {QStringLiteral("invoice range"),
         [](AppExec& exec, const SettingsDraft& d) {
             writeRange(exec, d.invoice, FiscalRange::kInvoice, QStringLiteral("Factura"),
                        QStringLiteral("01"));
         }},
        {QStringLiteral("credit-note range"),
         [](AppExec& exec, const SettingsDraft& d) {
             writeRange(exec, d.creditNote, FiscalRange::kCreditNote,
                        QStringLiteral("Nota de crédito"), QStringLiteral("03"));
         }},
        {QStringLiteral("low-stock threshold"),
         [](AppExec& exec, const SettingsDraft& d) {
             ProductRepository(&exec).setGlobalThreshold(
                 amountOr(d.lowStockThreshold, ProductRepository::kDefaultThreshold));
         }},
        {QStringLiteral("loyalty"), writeLoyalty},
        {QStringLiteral("expiry days"),
         [](AppExec& exec, const SettingsDraft& d) {
             BatchRepository(&exec).setAlertDays(
                 static_cast<int>(wholeOr(d.expiryDays, BatchRepository::kDefaultAlertDays)));
         }},
        {QStringLiteral("session lock"),
         [](AppExec& exec, const SettingsDraft& d) {
             // Stored exactly as the draft holds it, so a value outside the page's usual choices
             // survives a save.
             AppMeta::set(exec, kLockMinutesKey, d.lockMinutes);
         }},
        {QStringLiteral("point of sale"),
         [](AppExec& exec, const SettingsDraft&) { PosSettings::save(exec); }},
        {QStringLiteral("product defaults"),
         [](AppExec& exec, const SettingsDraft& d) {
             ProductDefaults::save(exec, amountOr(d.margin, 0), amountOr(d.minStock, 0));
         }},
        {QStringLiteral("print settings"), writePrintSettings},
        {QStringLiteral("scale"), writeScale},
    };
    return steps;
}

SettingsDraft SettingsStore::load() {
    SettingsDraft d;
    const Business b = BusinessRepository().get();
    d.name = b.name;
    d.rtn = b.rtn;
    d.phone = b.phone;
    d.address = b.address;
    d.currencySymbol = b.currencySymbol;
    d.legend = b.sarLegend;
    d.taxRate = decimalText(b.taxRate);
    const FiscalService fiscal;
    fillRange(d.invoice, fiscal.of(FiscalRange::kInvoice));
    fillRange(d.creditNote, fiscal.of(FiscalRange::kCreditNote));
    d.priceLabel2 = b.priceLabel2;
    d.priceLabel3 = b.priceLabel3;
    d.priceLabel4 = b.priceLabel4;
    d.sarEnabled = b.sarEnabled;
    d.tipEnabled = b.tipEnabled;
    d.tipTaxed = b.tipTaxed;
    d.tipRate = decimalText(b.tipRate);
    d.opening = b.cajaHoraApertura;
    d.closing = b.cajaHoraCierre;
    d.tolerance = QString::number(b.cajaToleranciaMinutos);
    d.warning = QString::number(b.cajaAvisoMinutosAntes);
    d.lowStockThreshold = decimalText(ProductRepository().globalThreshold());
    const LoyaltyConfig loyalty = LoyaltyService::instance().get();
    d.loyaltyEnabled = loyalty.enabled;
    d.earnPer = decimalText(loyalty.earnPer);
    d.pointValue = decimalText(loyalty.pointValue);
    d.minRedeem = QString::number(loyalty.minRedeem);
    d.expiryDays = QString::number(BatchRepository().alertDays());
    LocalDb& db = LocalDb::instance();
    const QString lock = db.getMeta(kLockMinutesKey);
    // A null string means the key is missing and gives "30"; a stored empty text is not null and
    // is kept.
    d.lockMinutes = lock.isNull() ? kDefaultLockMinutes : lock;
    // The holders are refreshed before they are read below; in the other order the draft would
    // show values from an earlier load.
    PosSettings::load();
    ProductDefaults::load();
    PrintSettings::load();
    d.header = PrintSettings::header;
    d.noteTop = PrintSettings::noteTop;
    d.noteBottom = PrintSettings::noteBottom;
    d.noteCredit = PrintSettings::noteCredit;
    fillPrinter(d.printer);
    const ScaleConfig scale = ScaleService::instance().getConfig();
    d.scaleEnabled = scale.enabled;
    d.scalePrefix = scale.prefix;
    d.scaleMode = scale.mode;
    d.scaleDivisor = QString::number(scale.divisor);
    d.displayPort = QString::number(CustomerDisplaySettings::port());
    d.displayTitulo = CustomerDisplaySettings::titulo();
    d.displayMensaje = CustomerDisplaySettings::mensaje();
    // A margin of 0 shows as an empty field while a minimum stock of 0 shows as "0"; the save
    // turns both back into 0.
    d.margin = plainNumberOrEmpty(ProductDefaults::margin);
    d.minStock = plainNumber(ProductDefaults::minStock);
    const QDateTime backup =
        QDateTime::fromString(db.getMeta(kLastManualBackupKey), Qt::ISODateWithMs);
    // With no backup recorded, or a date that cannot be read, the draft keeps its dash.
    if (backup.isValid())
        d.lastManualBackup = backup.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return d;
}

QList<RegimenGap> SettingsStore::gapsOf(const SettingsDraft& d) {
    if (!d.sarEnabled)
        return {};
    // Passes the text as typed, without the fallbacks a save applies, so a blank field can still
    // be reported as missing.
    return regimenGaps(d.invoice.cai, d.invoice.nextNumber, d.invoice.limitDate, d.taxRate,
                       d.invoice.rangeFrom, d.invoice.rangeTo, d.rtn);
}

QStringList SettingsStore::gaps(const SettingsDraft& d) {
    QStringList phrases;
    for (const RegimenGap& gap : gapsOf(d))
        phrases << gap.text;
    return phrases;
}

// Returns a reference into the draft, so it is valid only as long as that draft lives; do not pass
// a temporary and keep the result.
const QString& SettingsStore::valueOf(const SettingsDraft& d, RegimenField field) {
    switch (field) {
        case RegimenField::rtn:
            return d.rtn;
        case RegimenField::cai:
            return d.invoice.cai;
        case RegimenField::taxRate:
            return d.taxRate;
        case RegimenField::rangeFrom:
            return d.invoice.rangeFrom;
        case RegimenField::rangeTo:
            return d.invoice.rangeTo;
        case RegimenField::nextNumber:
            return d.invoice.nextNumber;
        case RegimenField::limitDate:
            return d.invoice.limitDate;
    }
    // Reached only by a value outside the cases above; the function must still return a reference.
    return d.invoice.cai;
}

// `save` takes its list of keys to snapshot from this map, so a key added here is also put back
// after a failed commit. On a shared key, the later insert wins.
QMap<QString, QString> SettingsStore::machineValues(const SettingsDraft& draft) {
    QMap<QString, QString> values = PrintSettings::machineValues();
    values.insert(PrinterService::configValues(printerConfigOf(draft.printer)));
    values.insert(CustomerDisplaySettings::values(displayPortOf(draft.displayPort),
                                                  draft.displayTitulo.trimmed(),
                                                  draft.displayMensaje.trimmed()));
    values.insert(UpdateService::instance().values());
    return values;
}

std::optional<QString> SettingsStore::taxRateRefusal(const QString& typed) {
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    // The fallback of -1 lies outside the range, so unreadable text fails the same test as "120",
    // while "15,5" passes as 15.5.
    const double rate = rateOr(typed, -1);
    if (rate >= 0 && rate <= kMaxTaxRate)
        return std::nullopt;
    return QStringLiteral("El ISV tiene que ser un número de 0 a 100, como 15.");
}

// Checks the rate first, then the two loyalty amounts, and stops at the first refusal. The other
// numbers need no check here because they take a fallback or a clamp when written.
std::optional<QString> SettingsStore::refusal(const SettingsDraft& d) {
    if (std::optional<QString> refused = taxRateRefusal(d.taxRate))
        return refused;
    for (const QString* amount : {&d.earnPer, &d.pointValue})
        if (std::optional<QString> refused = typedAmountRefusal(*amount))
            return refused;
    return std::nullopt;
}

void SettingsStore::save(const SettingsDraft& draft) {
    if (const std::optional<QString> refused = refusal(draft))
        throw UserError(*refused);
    const QMap<QString, QString> machine = machineValues(draft);
    // Must be taken before `setMany`, while the old values are still there to copy.
    const QMap<QString, QString> before = GlobalStore::snapshot(machine.keys());
    bool machineWritten = false;
    try {
        LocalDb::instance().database().transaction([&](AppExec& exec) {
            for (const Step& step : steps())
                step.write(exec, draft);
            // The machine keys are not part of the database transaction and do not roll back with
            // it. Writing them after the steps means that a failing step leaves them untouched.
            GlobalStore::setMany(machine);
            // Set once `setMany` has returned, so in the handler below it tells a failed commit,
            // where the keys need restoring, from an earlier failure, where they do not.
            machineWritten = true;
        });
    } catch (...) {
        if (machineWritten) {
            try {
                GlobalStore::restore(before);
            } catch (const std::exception&) {
                // The commit's own error is the one to report.
            }
        }
        // Rethrows the exception that ended the transaction, even if the restore above threw one
        // of its own.
        throw;
    }
    // Runs after the commit, so listeners that read the settings again find the new values.
    announceSettingsSaved();
}

// The shortest form that reads back as the same number: 15.0 gives "15" and 0.1 gives "0.1".
QString SettingsStore::plainNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString SettingsStore::plainNumberOrEmpty(double value) {
    return value == 0 ? QString() : plainNumber(value);
}

QString SettingsStore::horaLimpia(const QString& typed) {
    return HorarioDeCaja::normalizar(typed).value_or(QString());
}
