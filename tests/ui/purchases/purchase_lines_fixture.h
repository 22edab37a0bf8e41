#pragma once

#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/purchases/purchase_entry.h"
#include "ui/shared/theme/app_theme.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class AppLabel;
class PurchaseItemsCard;
class QWidget;

// A temporary company with the purchase items card shown alone in a window,
// over an entry of its own. A suite puts it after its gtest base.
class PurchaseLinesHarness {
protected:
    ~PurchaseLinesHarness();

    qint64 addProduct(const QString& code, const QString& name, double price, double cost,
                      const QString& category = QStringLiteral("General"), bool serials = false);
    void addUnit(qint64 productId, const QString& name, double factor, double cost = 0);

    PurchaseItemsCard* showCard(int width = 1366, int height = 768);
    // Opens the picker through the card, ticks `codes` (typing the cost given
    // for a code), and adds them. `offered` takes the codes the picker showed.
    void pickProducts(const QStringList& codes, const QHash<QString, QString>& costs = {},
                      QStringList* offered = nullptr);
    // The widget named `name` ("qty", "cost", "unitChip", "serialChip",
    // "marginTag", "amount") of line `line`, or null.
    QWidget* part(int line, const QString& name) const;
    // What a user reads in it, one label per line.
    QString partText(int line, const QString& name) const;
    void clickPart(int line, const QString& name);
    // The step or remove button of line `line` with that tooltip.
    void clickAction(int line, const QString& tooltip);
    // Taps the part, types `text` in the dialog it opens and presses Enter.
    void typeInDialogOf(int line, const QString& name, const QString& text);
    // The same with text the dialog refuses: the sentence under its field,
    // read before the dialog is closed with "Cancelar"; empty if it closed.
    QString refusalInDialogOf(int line, const QString& name, const QString& text);
    // Taps the presentation chip and the choice at `choice` (0 "Por unidad");
    // none closes the dialog with "Cancelar".
    void chooseUnit(int line, std::optional<int> choice);
    // The tag under the line's amount, and whether it is drawn in `role`.
    AppLabel* tag(int line) const;
    static bool drawnIn(const QWidget* label, AppColorRole role);
    // Whether the widget's picture holds pixels of the role's text colour.
    static bool paints(QWidget* widget, AppColorRole role);
    int lineCount() const;

    TempCompany company;
    PurchaseEntry entry;
    PurchaseItemsCard* card = nullptr;
    QWidget* host = nullptr;
};

class PurchaseLinesTest : public ::testing::Test, protected PurchaseLinesHarness {};
// The same on the company's file and as a LAN register.
class PurchaseLinesOnBoth : public OnBothExecutors, protected PurchaseLinesHarness {};
