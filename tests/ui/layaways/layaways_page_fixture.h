#pragma once

#include "data/models/layaway.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class AppModalOverlay;
class LayawaysPage;
class NewLayawayDialog;
class QWidget;

// A temporary company with the layaways page shown in a window, on a clock
// stopped at Thursday 5 March 2026, 10:00.
class LayawaysPageHarness {
protected:
    LayawaysPageHarness();
    virtual ~LayawaysPageHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }

    void addProduct(const QString& code, const QString& name, double price, double stock);
    qint64 addCustomer(const QString& name);
    void signInAdmin();
    void signInCashier(const QStringList& permissions = {});
    // A layaway of one line of `code`, made as the repository makes it.
    Layaway addLayaway(const QString& code, double qty, double price,
                       std::optional<qint64> customerId, double firstPayment = 0);
    LayawaysPage* showPage(int width = 1366, int height = 768);
    // Opens the new-layaway dialog from the header and runs `act` on its body
    // once its customers are loaded; `act` closes the dialog or saves.
    void inNewLayaway(const std::function<void(NewLayawayDialog*, AppModalOverlay*)>& act);
    // Picks `code` in the product picker the dialog's "Agregar" opens.
    static void pick(NewLayawayDialog* dialog, const QString& code, const QString& qty,
                     const QString& price = {});
    // Taps the row's action `index` of `count`; `answer` handles the dialogs it opens.
    void tapAction(int row, int index, int count,
                   const std::function<void(AppModalOverlay*)>& answer);
    // Types `text` in the prompt's field and presses its main button.
    static void answerPrompt(AppModalOverlay* overlay, const QString& text);
    // Waits for the page to have settled.
    void settle();
    static ::testing::AssertionResult toastSays(const QString& text);
    qint64 count(const QString& sql);
    double number(const QString& sql);

    FixedClock clock{now()};
    TempCompany company;
    LayawaysPage* page = nullptr;
    QWidget* host = nullptr;
};

class LayawaysPageTest : public ::testing::Test, protected LayawaysPageHarness {};
// The same on the company's file and as a LAN register.
class LayawaysPageOnBoth : public OnBothExecutors, protected LayawaysPageHarness {};
