#pragma once

#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/sales/sale_options.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

class AppModalOverlay;
class VentasPage;

// A temporary company signed in as its principal administrator, with
// products to sell and the sales history shown in a window.
class VentasPageTest : public ::testing::Test {
protected:
    static constexpr auto kOwnerPin = "5820";

    void SetUp() override;
    void TearDown() override;

    VentasPage* showPage(int width = 1366, int height = 768);
    // A product of the catalogue, with 100 in stock.
    void addProduct(const QString& code, double price);
    double stockOf(const QString& code);
    static SaleItem line(const QString& code, double qty, double price, bool exempt = false);
    // A sale through the engine, as the till makes it.
    Sale sell(const QList<SaleItem>& items, const SaleOptions& options = {},
              std::optional<qint64> customerId = std::nullopt);
    // A bare sale row dated where the test needs it.
    qint64 addSaleRow(const QString& reference, const QDateTime& date, double total,
                      std::optional<qint64> customerId = std::nullopt);
    qint64 addCustomer(const QString& name, const QString& phone = {}, const QString& rtn = {});
    // Opens a sale's detail through its list row, lets `act` press a button in
    // it, then lets whatever follows run.
    void throughDetail(const Sale& sale, const std::function<void(AppModalOverlay*)>& act);

    // A Wednesday morning: the sales the tests date "today" are already past.
    FixedClock clock{QDateTime(QDate(2026, 3, 18), QTime(10, 30))};
    TempCompany company;
    VentasPage* page = nullptr;
};
