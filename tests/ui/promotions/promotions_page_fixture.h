#pragma once

#include "core/promotion.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QString>
#include <QStringList>

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

class PromotionsPage;
class QWidget;

// A temporary company with the promotions page shown in a window. A suite
// puts it after its gtest base, so the company is reached the suite's way.
class PromotionsPageHarness {
protected:
    ~PromotionsPageHarness();

    qint64 addProduct(const QString& name, double price,
                      const QString& category = QStringLiteral("General"));
    // Stored as the repository stores it; the id it got.
    qint64 addPromotion(const Promotion::Fields& fields, const ComboSet& items = {});

    PromotionsPage* showPage(int width = 1366, int height = 768);
    // The cell the row of the promotion named `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    int rowOf(const QString& name) const;
    // Clicks action `action` (0 "Apagar"/"Prender", 1 "Eliminar") of the row.
    void clickAction(const QString& name, int action);
    void clickRow(const QString& name);
    // Each figure tile as "label, caption: value".
    QStringList figures() const;

    TempCompany company;
    PromotionsPage* page = nullptr;
    QWidget* host = nullptr;
};

class PromotionsPageTest : public ::testing::Test, protected PromotionsPageHarness {};
// The same on the company's file and as a LAN register.
class PromotionsPageOnBoth : public OnBothExecutors, protected PromotionsPageHarness {};
