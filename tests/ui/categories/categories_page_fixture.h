#pragma once

#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class CategoriesPage;
class CategoryCard;
class QWidget;

// A temporary company with no category and the categories page shown in a
// window. A suite puts it after its gtest base.
class CategoriesPageHarness {
protected:
    CategoriesPageHarness();
    ~CategoriesPageHarness();

    qint64 addCategory(const QString& name, const QString& icon = {});
    // Products of that category, as many as `count`.
    void addProducts(const QString& category, int count = 1);
    void setKind(const QString& key);
    // The category of every product, in the order they were added.
    QStringList productCategories();

    CategoriesPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's read is back.
    void settle() const;
    // The names of the cards shown, in order.
    QStringList shownNames() const;
    CategoryCard* card(const QString& name) const;
    // Clicks the card's action with that tooltip ("Cambiar ícono", "Renombrar", "Eliminar").
    void clickAction(const QString& name, const QString& tooltip);
    // Each figure tile as "label, caption: value".
    QStringList figures() const;
    // Types into the name dialog that opens next and presses Enter.
    void whenNameDialogOpensType(const QString& name);

    TempCompany company;
    CategoriesPage* page = nullptr;
    QWidget* host = nullptr;

private:
    int products_ = 0;
};

class CategoriesPageTest : public ::testing::Test, protected CategoriesPageHarness {};
// The same on the company's file and as a LAN register.
class CategoriesPageOnBoth : public OnBothExecutors, protected CategoriesPageHarness {};

// Makes the companies made after it reach their file as a register does.
struct ReachedAsRegister {
    ReachedAsRegister() { TempCompany::useExecutor(TempCompany::Executor::lan); }
};

// The page on a LAN register only.
class CategoriesPageRegister : public ::testing::Test,
                               private ReachedAsRegister,
                               protected CategoriesPageHarness {
protected:
    CategoriesPageRegister() { TempCompany::useExecutor(TempCompany::Executor::local); }
};
