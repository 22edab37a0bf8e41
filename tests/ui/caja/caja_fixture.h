#pragma once

#include "data/models/sale.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CajaPage;
class CajaStatTile;
class HomeShell;
class QLineEdit;
class QMainWindow;
class QWidget;

// A temporary company whose shell holds the real cash desk page in the slot
// of "Caja"; cuts are written into a temporary folder and their opening is
// only written down.
class CajaTest : public ::testing::Test {
protected:
    static constexpr auto kCashierPin = "4711";

    void SetUp() override;
    void TearDown() override;

    void signInAdmin();
    void signInCashier(const QStringList& permissions);
    // The shell in a shown window, on the cash desk once it has loaded.
    CajaPage* showCaja(int width = 1366, int height = 768);
    // Shows another module and comes back, as a user refreshes the page.
    void revisit();

    // Through the sales engine, dated now.
    Sale sell(double amount, const QString& method);
    void paySupplier(double amount, const QString& method);
    // A register opened at `openedAt` under a schedule stored with it.
    qint64 insertOpenRegister(const QDateTime& openedAt, const QString& apertura = {},
                              const QString& cierre = {});
    void setSchedule(const QString& apertura, const QString& cierre, int tolerancia = 15,
                     int aviso = 30);

    // Clears the field and types into it as a user does.
    static void typeInto(QLineEdit* field, const QString& text);
    // Every text the page shows in its labels, tiles and fields.
    QStringList textsOnPage() const;
    const CajaStatTile* tile(const QString& label) const;
    QString tileValue(const QString& label) const;
    QString tileSubLabel(const QString& label) const;

    TempCompany company;
    QTemporaryDir documents;
    QStringList opened;
    bool launcherOpens = true;
    QMainWindow* window = nullptr;
    HomeShell* shell = nullptr;
    CajaPage* page = nullptr;
};
