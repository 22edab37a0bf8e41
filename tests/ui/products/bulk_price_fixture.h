#pragma once

#include "support/temp_company.h"
#include "ui/products/bulk_price_dialog.h"

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

// A company with products to change in bulk, and the dialog opened over a
// window of its own the way the products page opens it.
class BulkPriceFixture {
public:
    struct Seed {
        QString name = {};
        double price = 0;
        double cost = 0;
        QString category = QStringLiteral("General");
        QString brand = {};
        QString type = QStringLiteral("product");
    };

    ~BulkPriceFixture();

    qint64 add(const Seed& seed);
    // `count` products "Producto 01", ... at `price`.
    void addNumbered(int count, double price);
    double priceOf(const QString& name);
    qint64 logEntries();

    // Opens the dialog, runs `act` on it and closes it without result when
    // `act` left it open; the dialog's answer.
    std::optional<bool> inDialog(const std::function<void(BulkPriceDialog&)>& act, int width = 1366,
                                 int height = 768);

    // Picks an entry of a drop-down with the keyboard, as a user does.
    static void choose(QComboBox* box, const QString& text);
    static void retype(QLineEdit* field, const QString& text);
    // "Ver qué va a pasar", and waits for the preview on screen.
    static void calculate(BulkPriceDialog& dialog);
    // The new values of the preview's rows as shown, in order.
    static QStringList shownNewValues(const BulkPriceDialog& dialog);

    TempCompany company;
    QWidget* host = nullptr;
};
