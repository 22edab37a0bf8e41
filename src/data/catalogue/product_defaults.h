#pragma once

class AppExec;

// The open company's defaults for new products, kept in memory for the
// product form and the purchases page, loaded when the company opens.
class ProductDefaults {
public:
    static constexpr double kMargin = 40;
    static constexpr double kMinStock = 5;

    // Percent: the form suggests cost × (1 + margin / 100) as the price.
    static inline double margin = kMargin;
    static inline double minStock = kMinStock;
    // A new product without a code gets a generated EAN-13 code.
    static inline bool autoBarcode = true;
    // New products start exempt from ISV.
    static inline bool exempt = false;

    // A number that is missing or unreadable takes its default; the barcode
    // is on unless stored as "0", exemption only when stored as "1".
    static void load();
    static void save();
    // Stores the two numbers given and the switches inside the caller's
    // transaction; the numbers become current once it commits.
    static void save(AppExec& exec, double newMargin, double newMinStock);
};
