#pragma once

#include "data/models/repair.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <functional>
#include <optional>

class AppModalOverlay;
class QLineEdit;
class QPlainTextEdit;
class NewRepairDialog;
class RepairDetailPage;
class RepairsPage;
class QWidget;

// A repair as a test stores it straight into the table: received `hoursAgo`
// before the page's moment, with whatever else it sets.
struct StoredRepair {
    QString brand = QStringLiteral("Samsung");
    QString model = QStringLiteral("A12");
    QString status = Repair::kReceived;
    double hoursAgo = 1;
    QString customerName = QStringLiteral("Ana Reyes");
    QString customerPhone = {};
    QString serial = {};
    QString unlockCode = {};
    QString promisedAt = {};
    QString warrantyUntil = {};
    QString note = {};
    double quoted = 0;
    double labor = 0;
    double deposit = 0;
};

// A temporary company on a clock stopped at Thursday 5 March 2026, 10:00,
// with the repairs page (or only the intake dialog) shown in a window.
// WhatsApp links are captured.
class RepairsHarness {
protected:
    RepairsHarness();
    virtual ~RepairsHarness();

    static QDateTime now() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }

    void useKind(const QString& key);
    qint64 addCustomer(const QString& name, const QString& phone = {});
    qint64 addRepair(const StoredRepair& stored);
    RepairsPage* showPage(int width = 1366, int height = 768);
    // Opens the sheet of `repairId` over the page and waits until it shows.
    RepairDetailPage* openDetail(qint64 repairId);
    // Opens the intake dialog from the page's button; `act` runs with its
    // body while it is open, and closes it or leaves it open for the caller.
    void withDialog(const std::function<void(AppModalOverlay*, NewRepairDialog*)>& act);
    // Fills the fields named (object names of the dialog's line edits, plus
    // "fault" and "receivedState").
    static void fill(NewRepairDialog* dialog, const QList<std::pair<QString, QString>>& fields);
    static void chooseCustomer(NewRepairDialog* dialog, int index);
    // Saves the open intake dialog; the slip's preview that follows (no
    // printer is set up) is read into `slipPreview` and closed.
    void saveIntake(AppModalOverlay* intake);
    // Reads and closes the slip's preview that follows the saving of `intake`.
    void awaitSlip(AppModalOverlay* intake);
    static ::testing::AssertionResult toastSays(const QString& text);

    // The sheet's actions. Each `answer` runs with the dialog the click opens;
    // the click waits until the sheet has settled again.
    void addProduct(const QString& code, const QString& name, double price, double stock);
    double stockOf(const QString& code);
    void signInAdmin();
    void signInCashier(const QStringList& permissions);
    void clickAndAnswer(QAbstractButton* button,
                        const std::function<void(AppModalOverlay*)>& answer);
    // Picks `code` in the catalogue picker that `button` opens; an empty
    // `price` keeps the product's.
    void pickPart(QAbstractButton* button, const QString& code, const QString& qty,
                  const QString& price = {});
    // Replaces the text of a field ("" empties it), accents included.
    static void retype(QLineEdit* field, const QString& text);
    static void retype(QPlainTextEdit* field, const QString& text);
    // Confirms the kit dialog that is open, through its main button.
    static void confirm(AppModalOverlay* overlay);
    // The texts of the sheet's labels named `name`, in order.
    QStringList shown(const QString& name) const;
    QStringList eventTexts() const { return shown(QStringLiteral("eventText")); }
    // Waits until the sheet shows `events` entries in its log.
    bool waitForEvents(qsizetype events);
    Row storedRepair(const QString& reference);
    qint64 count(const QString& table);
    // The texts the list shows in `column` for each visible row, in order.
    QStringList column(int index) const;
    QStringList subtitles(int index) const;

    FixedClock clock{now()};
    TempCompany company;
    QDateTime pageNow = now();
    QList<QUrl> links;
    QString slipPreview;
    QString slipPreviewSubtitle;
    RepairsPage* page = nullptr;
    RepairDetailPage* detail = nullptr;
    QWidget* host = nullptr;
};

class RepairsTest : public ::testing::Test, protected RepairsHarness {};
// The same on the company's file and as a LAN register.
class RepairsOnBoth : public OnBothExecutors, protected RepairsHarness {};
