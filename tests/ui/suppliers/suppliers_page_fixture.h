#pragma once

#include "data/models/supplier.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

class AppDialog;
class SupplierForm;
class SuppliersPage;
class QLineEdit;
class QWidget;

// A temporary company with the suppliers page shown in a window, an
// administrator signed in. A suite puts it after its gtest base.
class SuppliersPageHarness {
protected:
    SuppliersPageHarness();
    ~SuppliersPageHarness();

    qint64 addSupplier(const QString& name, const QString& company = {}, const QString& phone = {},
                       const QString& rtn = {});
    // A purchase of `total` of which `paid` is paid, carrying `supplierId`.
    void addPurchase(std::optional<qint64> supplierId, double total, double paid);
    QList<Supplier> stored();
    void signInCashier();

    SuppliersPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's newest read is back.
    void settle() const;
    // The names listed, in order.
    QStringList listed() const;
    // The cell the row of `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    // Each figure tile as "label, caption: value".
    QStringList figures() const;
    void typeSearch(const QString& text);
    // Runs `act` on the form "Nuevo proveedor" opens (or the row's "Editar",
    // when `name` is given) and waits for the page to settle.
    void withForm(const std::function<void(SupplierForm*)>& act, const QString& name = {});
    // Clicks the row's "Eliminar"; `confirm` answers the question if one comes.
    void deleteRow(const QString& name, bool confirm = true);

    static void typeInto(QLineEdit* field, const QString& text);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    TempCompany company;
    SuppliersPage* page = nullptr;
    QWidget* host = nullptr;
    int purchases_ = 0;
};

class SuppliersPageTest : public ::testing::Test, protected SuppliersPageHarness {};
// The same on the company's file and as a LAN register.
class SuppliersPageOnBoth : public OnBothExecutors, protected SuppliersPageHarness {};
