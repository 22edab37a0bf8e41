#pragma once

#include "data/models/unit.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"
#include "ui/shared/lists/app_cell.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class UnitsPage;
class UnitEditDialog;
class QLineEdit;
class QWidget;

// A temporary company with the units page shown in a window. A suite puts it
// after its gtest base.
class UnitsPageHarness {
protected:
    ~UnitsPageHarness();

    // A new company starts with a dozen units (Unidad, Libra, Caja, ...).
    void removeEveryUnit();
    void addUnit(const QString& name, const QString& abbr = {});
    void addProduct(const QString& code, const QString& unit);
    // The unit text of the product of `code`.
    QString unitOf(const QString& code);

    UnitsPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's newest read is back.
    void settle() const;
    // Types `text` into the search field as one edit.
    void search(const QString& text);
    // The names listed, in order.
    QStringList listed() const;
    // What the row of the unit `name` shows under `header`.
    AppCell cell(const QString& name, const QString& header) const;
    // Clicks action `action` (0 "Editar", 1 "Eliminar") of the row.
    void clickAction(const QString& name, int action);
    // Answers the next unit dialog: the fields get `name` and `abbr`, then "Guardar".
    static void answerUnit(const QString& name, const QString& abbr);
    // Waits for a toast that reads `text`.
    static ::testing::AssertionResult toastSays(const QString& text);

    TempCompany company;
    UnitsPage* page = nullptr;
    QWidget* host = nullptr;
};

class UnitsPageTest : public ::testing::Test, protected UnitsPageHarness {};
// The same on the company's file and as a LAN register.
class UnitsPageOnBoth : public OnBothExecutors, protected UnitsPageHarness {};
