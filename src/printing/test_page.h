#pragma once

#include "printing/kitchen_order_data.h"
#include "printing/printer_config.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the settings page prints to check a printer without a sale: a test
// sheet for the receipt printer and a sample order for the kitchen or bar.
class TestPage {
public:
    // The test sheet for the configured printer; reads the accents, feed and
    // cut settings and the logo.
    static QByteArray escPos(const PrinterConfig& config);
    // What the screen shows when no printer is set up.
    static QString plainText(int width);
    // The digits 1 to 9 and 0, repeated and cut to exactly `width`.
    static QString ruler(int width);
    // The sample order; its closing note depends on the red setting.
    static KitchenOrderData kitchenSample(bool bar, const QDateTime& now);
};
