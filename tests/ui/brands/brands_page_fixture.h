#pragma once

#include "data/models/brand.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class AppModalOverlay;
class BrandsPage;
class QWidget;

// A temporary company with the brands page shown in a window. A suite puts
// it after its gtest base.
class BrandsPageHarness {
protected:
    ~BrandsPageHarness();

    void addBrand(const QString& name);
    void addProduct(const QString& code, const QString& brand);
    // The brand text of the product of `code`.
    QString brandOf(const QString& code);
    qint64 productsWithBrand(const QString& brand);

    BrandsPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's newest read is back.
    void settle() const;
    // Reads the list again, as after a change made elsewhere.
    void reload();
    // The names listed, in order.
    QStringList listed() const;
    const Brand& brandNamed(const QString& name) const;
    // Clicks action `action` (0 "Renombrar o juntar con otra", 1 "Borrar") of the row.
    void clickAction(const QString& name, int action);
    QStringList figures() const;
    // Answers the next name dialog with `name`, pressing `Guardar`.
    static void answerName(const QString& name);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    TempCompany company;
    BrandsPage* page = nullptr;
    QWidget* host = nullptr;
};

class BrandsPageTest : public ::testing::Test, protected BrandsPageHarness {};
// The same on the company's file and as a LAN register.
class BrandsPageOnBoth : public OnBothExecutors, protected BrandsPageHarness {};
