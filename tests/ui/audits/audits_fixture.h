#pragma once

#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

class AppModalOverlay;
class AuditTile;
class AuditsPage;
class QWidget;

// One line of a count as written into `audit_items`.
struct SeedLine {
    QString name;
    double systemQty = 0;
    std::optional<double> counted = std::nullopt;
    double cost = 0;
    QString note = {};
    QString category = QStringLiteral("General");
    QString code = {};  // the name when empty
    qint64 productId = 0;
};

// A temporary company with the stock counts page shown in a window.
class AuditsTest : public ::testing::Test {
protected:
    static constexpr auto kCashierPin = "4711";

    void SetUp() override;
    void TearDown() override;

    void signInAdmin();
    void signInCashier(const QStringList& permissions);

    qint64 addProduct(const QString& code, const QString& name, double stock, double cost = 0,
                      const QString& category = QStringLiteral("General"));
    void addCategory(const QString& name);
    // A count as another session left it, with its lines.
    qint64 addAudit(const QString& reference, const QList<SeedLine>& lines,
                    const QString& status = QStringLiteral("open"), const QString& name = {},
                    const QString& startedAt = QStringLiteral("2026-12-18T09:30:00"));

    AuditsPage* showPage(int width = 1366, int height = 768);
    // Waits until no read, creation or finishing is still out.
    bool settle() const;
    // Clicks the count's tile and waits for its lines.
    void openByClick(int tile);
    // Clicks the "Contar" action of the visible line at `row`.
    void clickCount(int row);
    // The visible line named `name`, as the list shows it (-1 when not shown).
    int rowOf(const QString& name) const;
    std::optional<double> storedCount(qint64 lineId);
    double stockOf(qint64 productId);

    TempCompany company;
    QWidget* host = nullptr;
    AuditsPage* page = nullptr;
};
