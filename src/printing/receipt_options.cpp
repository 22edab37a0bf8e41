/*
 * Copies the print settings into a plain value, so a ticket built with it keeps the choices of
 * that moment even if the settings change afterwards.
 */
#include "printing/receipt_options.h"

#include "data/settings/print_settings.h"

// A new option needs its line here as well as its field in the struct: without it the field
// silently keeps its default, whatever the setting says.
ReceiptOptions ReceiptOptions::current() {
    ReceiptOptions options;
    options.accents = PrintSettings::accents;
    options.header = PrintSettings::header;
    options.noteTop = PrintSettings::noteTop;
    options.noteBottom = PrintSettings::noteBottom;
    options.noteCredit = PrintSettings::noteCredit;
    options.showBusiness = PrintSettings::showBusiness;
    options.showSar = PrintSettings::showSar;
    options.showTime = PrintSettings::showTime;
    options.showCustomer = PrintSettings::showCustomer;
    options.showCustomerRtn = PrintSettings::showCustomerRtn;
    options.showCashier = PrintSettings::showCashier;
    options.showProductCode = PrintSettings::showProductCode;
    options.showExempt = PrintSettings::showExempt;
    options.showTax = PrintSettings::showTax;
    options.showDiscounts = PrintSettings::showDiscounts;
    options.showWords = PrintSettings::showWords;
    options.showMethod = PrintSettings::showMethod;
    options.showBalance = PrintSettings::showBalance;
    options.barcode = PrintSettings::barcode;
    options.qr = PrintSettings::qr;
    options.openDrawer = PrintSettings::openDrawer;
    options.cutPaper = PrintSettings::cutPaper;
    // Copied as it stands, with no range applied here.
    options.cutLines = PrintSettings::cutLines;
    return options;
}
