#pragma once

#include "shell_fixture.h"
#include "support/fixed_clock.h"

class AlertPanel;
class CommandPalette;

// The shell with helpers that give the open company a known set of alerts.
class TopBarTest : public ShellTest {
protected:
    void TearDown() override;

    // Nine alerts: two of stock, two of batches, two of the invoice range, an
    // overdue purchase, an open stock count and no backup at all. With
    // `twelve`, an overdue invoice and the credit note range's two as well.
    void seedAlerts(bool twelve);
    // A fresh backup copied to an outside folder: nothing needs attention.
    void seedNothingToDo();
    static void removeBackups();
    void addOpenAudit();
    void addProduct(const QString& name, double stock, double minStock = 0, double price = 10);
    void addCustomer(const QString& name, const QString& phone = {}, int creditDays = 0);
    void addSale(const QString& reference, const QString& status = QStringLiteral("paid"));

    // Returns once the alerts asked for so far have arrived.
    void waitForAlerts() const;
    AlertPanel* openPanel() const;
    CommandPalette* openPalette() const;
    // Types into the palette and waits for the search after the pause.
    void typeInPalette(CommandPalette* palette, const QString& text);

    // The last second of a month, so no alert's day count may lean on the
    // computer's date.
    FixedClock clock_{QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))};

private:
    int rows_ = 0;
};
