#pragma once

#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

class AppModalOverlay;
class QWidget;
class VariantAttributeCard;
class VariantsPage;

// A temporary company with an empty variant catalogue and the variants page
// shown in a window. A suite puts it after its gtest base.
class VariantsPageHarness {
protected:
    // A new company comes with a starter catalogue: every test starts without it.
    VariantsPageHarness();
    ~VariantsPageHarness();

    // An attribute of the catalogue with its values in the order given.
    qint64 addAttribute(const QString& name, const QStringList& values = {});
    // A variant named `name` of a product of its own.
    void addVariant(const QString& name);
    QStringList variantNames();
    // The values stored for the attribute, in their order.
    QStringList storedValues(const QString& attribute);

    VariantsPage* showPage(int width = 1366, int height = 768);
    // Waits until the page's read is back.
    void settle() const;
    VariantAttributeCard* card(const QString& attribute) const;
    // The chips of the attribute's card, in order.
    QStringList chips(const QString& attribute) const;
    // The attributes with a card on screen, in order.
    QStringList cardNames() const;
    // Clicks the card's row action with that tooltip ("Agregar valor", "Renombrar", "Eliminar").
    void clickAction(const QString& attribute, const QString& tooltip);
    // Clicks the chip of `value`: on its close mark, or elsewhere.
    void clickChip(const QString& attribute, const QString& value, bool onCloseMark);
    // Answers the next one-field dialog with `text` and "Guardar".
    void answerWith(const QString& text);
    // Runs `action`, waits for the toast it brings and for the reads it
    // starts, and gives the toast's message (empty when none came).
    QString toastAfter(const std::function<void()>& action);

    TempCompany company;
    VariantsPage* page = nullptr;
    QWidget* host = nullptr;
    int products_ = 0;
};

// Types `text` into the dialog's field and presses "Guardar".
void saveListName(AppModalOverlay* overlay, const QString& text);

class VariantsPageTest : public ::testing::Test, protected VariantsPageHarness {};
// The same on the company's file and as a LAN register.
class VariantsPageOnBoth : public OnBothExecutors, protected VariantsPageHarness {};
