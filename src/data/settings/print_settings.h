#pragma once

#include <QMap>
#include <QString>

#include <optional>

class AppExec;

// Every option of the printed tickets. What a ticket shows belongs to the
// company (its `app_meta`); the devices attached to this PC (cutter, drawer,
// accents, kitchen and bar printers) belong to the machine (`global.json`).
// Loaded when a company opens; pages change the members and call `save`.
class PrintSettings {
public:
    static const QString kDefaultNoteBottom;
    static const QString kDefaultNoteCredit;

    // Company settings.
    static inline QString paper = QStringLiteral("half");
    static inline int copies = 1;
    static inline int cutLines = 3;
    static inline bool preprinted = false;
    static inline bool paymentSlip = true;
    static inline bool showBusiness = true;
    static inline bool showSar = true;
    static inline bool showCustomer = true;
    static inline bool showCustomerRtn = true;
    static inline bool showCashier = true;
    static inline bool showProductCode = false;
    static inline bool showDiscounts = true;
    static inline bool showTax = true;
    static inline bool showExempt = true;
    static inline bool showWords = false;
    static inline bool showTime = true;
    static inline bool showMethod = true;
    static inline bool showBalance = true;
    static inline bool barcode = false;
    static inline bool qr = false;
    static inline QString header;
    static inline QString noteTop;
    static QString noteBottom;
    static QString noteCredit;
    static inline QString printerReceipt;

    // Machine settings.
    static inline bool cutPaper = true;
    static inline bool openDrawer = false;
    static inline bool accents = true;
    static inline QString printerKitchen;
    static inline QString printerBar;
    static inline int kitchenWidth = 0;
    static inline bool kitchenRed = false;
    static inline QString printerReport;

    // Reads every key of the company and of the machine; a missing one takes
    // its default. Store errors reach the caller.
    static void load();
    // Writes every member back: the company keys in one transaction, so a
    // failed save leaves them all as they were, then the machine keys in one
    // rewrite of `global.json`. Throws.
    static void save();
    // The company keys, within the caller's transaction.
    static void saveCompany(AppExec& exec);
    // The machine keys with their stored texts.
    static QMap<QString, QString> machineValues();

    static bool hasBar() { return !printerBar.trimmed().isEmpty(); }

    // The stored text as a whole number, or the default when it is missing,
    // empty or not a number.
    static int readInt(const std::optional<QString>& stored, int fallback);

private:
    // Device keys that older versions kept in the company reach the machine
    // from the first company that has a value for them.
    static void copyDeviceKeysToMachine();
};
