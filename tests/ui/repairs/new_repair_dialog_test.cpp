/*
 * Checks the intake dialog through its widgets: wording per business kind, when saving is allowed,
 * how typed amounts and dates are read, and which customer data ends up in the repair. A test
 * fills fields inside the callback given to withDialog, and that callback ends by rejecting or
 * saving the dialog. What must hold after closing, such as stored rows and cash movements, is
 * checked outside it. Answers to a second dialog are registered before the click that opens it.
 */
#include "repairs_fixture.h"

#include "auth/auth_service.h"
#include "data/company/database_task.h"
#include "data/models/app_user.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Collects the captions of the inputs below the dialog, skipping those without a label, so a test
// can ask whether a caption is present without knowing its position.
QStringList inputLabels(QWidget* dialog) {
    QStringList labels;
    for (AppInput* input : dialog->findChildren<AppInput*>())
        if (input->label())
            labels << input->label()->text();
    return labels;
}

// Reads the caption of the action button, which the tests expect to match the page's add button.
// The overlay must really be an AppDialog, since the cast is unchecked.
QString titleOf(AppModalOverlay* overlay) {
    return static_cast<AppDialog*>(overlay)->actionButton()->text();
}

// Enough to enable saving: a device, a brand and a fault. Tests add amounts or a customer on top
// of it.
const QList<std::pair<QString, QString>> kDevice = {
    {QStringLiteral("device"), QStringLiteral("Celular")},
    {QStringLiteral("brand"), QStringLiteral("Samsung")},
    {QStringLiteral("model"), QStringLiteral("A12")},
    {QStringLiteral("fault"), QStringLiteral("No carga")},
};

}  // namespace

// Opens the dialog once per business kind and compares its captions. An empty extraLabel means
// that the kind has no extra field at all, not that the field lacks a caption.
TEST_F(RepairsTest, TheDialogSpeaksTheWordsOfTheBusinessKind) {
    struct Case {
        QString kind;
        QString title;
        QString idLabel;
        QString idHint;
        QString extraLabel;
    };
    const QList<Case> cases = {
        {QStringLiteral("general"),
         QStringLiteral("Recibir equipo"),
         QStringLiteral("Serie"),
         {},
         {}},
        {QStringLiteral("celulares"), QStringLiteral("Recibir equipo"),
         QStringLiteral("Serie / IMEI"), QStringLiteral("*#06# para verlo"),
         QStringLiteral("Patrón o PIN")},
        {QStringLiteral("taller"),
         QStringLiteral("Recibir vehículo"),
         QStringLiteral("Placa"),
         {},
         QStringLiteral("Kilometraje")},
    };
    for (const Case& c : cases) {
        useKind(c.kind);
        showPage();
        withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
            EXPECT_EQ(titleOf(overlay), c.title);
            const QStringList labels = inputLabels(dialog);
            EXPECT_TRUE(labels.contains(c.idLabel)) << c.kind.toStdString();
            // The empty idHint in the workshop row is therefore not an expectation about that
            // field's placeholder.
            if (c.kind != QStringLiteral("taller")) {
                EXPECT_EQ(dialog->field(QStringLiteral("serial"))->placeholderText(), c.idHint);
            }
            // field() gives null for an input the kind does not have, so presence is compared with
            // whether a caption is expected: absent for "general", present for the other two.
            EXPECT_EQ(dialog->field(QStringLiteral("extra")) != nullptr, !c.extraLabel.isEmpty())
                << c.kind.toStdString();
            if (!c.extraLabel.isEmpty()) {
                EXPECT_TRUE(labels.contains(c.extraLabel)) << c.kind.toStdString();
            }
            overlay->reject();
        });
        EXPECT_EQ(page->addButton()->text(), c.title);
        // The page goes with its host, so the next kind starts from a newly shown one. Clearing
        // the pointer keeps it from dangling until then.
        delete host;
        host = nullptr;
    }
}

TEST_F(RepairsTest, TheSaveButtonWaitsForADeviceOrBrandAndAFault) {
    showPage();
    withDialog([](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        QPushButton* save = static_cast<AppDialog*>(overlay)->actionButton();
        EXPECT_FALSE(save->isEnabled());
        // Two spaces do not count as a brand. With the fault filled in next, the blank brand is
        // the only thing left that can hold the button back, and "LG" then releases it.
        fill(dialog, {{QStringLiteral("brand"), QStringLiteral("  ")}});
        fill(dialog, {{QStringLiteral("fault"), QStringLiteral("No enciende")}});
        EXPECT_FALSE(save->isEnabled());
        fill(dialog, {{QStringLiteral("brand"), QStringLiteral("LG")}});
        EXPECT_TRUE(save->isEnabled());
        overlay->reject();
    });
}

TEST_F(RepairsTest, TheAdvanceIsReadAsTypedAndAnnounced) {
    showPage();
    // The comma in "1,500" is a thousands separator, so the notice speaks of 1500.00. Text that is
    // no number and a plain zero both give no notice.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("1,500"),
         QStringLiteral("El adelanto de L 1500.00 entra a la caja de hoy. La factura se hace "
                        "cuando entregués el equipo, con la mano de obra y los repuestos.")},
        {QStringLiteral("abc"), {}},
        {QStringLiteral("0"), {}},
    };
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        for (const auto& [typed, notice] : cases) {
            fill(dialog, {{QStringLiteral("advance"), typed}});
            EXPECT_EQ(dialog->advanceNotice(), notice) << typed.toStdString();
            // Visibility is asked relative to the dialog, so the result depends on the notice and
            // the widgets between them, not on whether the dialog itself is on screen.
            EXPECT_EQ(dialog->notice()->isVisibleTo(dialog), !notice.isEmpty());
        }
        overlay->reject();
    });
}

// The picker starts three days ahead and accepts days from today up to 365 days later. A chosen
// day must come back in three forms: as a date, as the text in the field and as midnight in the
// draft's ISO string.
TEST_F(RepairsTest, ThePromisedDayOpensThreeDaysAheadWithinAYear) {
    showPage();
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        // Registered before the click, because the checks right after the click already expect the
        // day picked here.
        whenDialogOpens(
            [&](AppModalOverlay* picker) {
                auto* calendar = picker->findChild<QCalendarWidget*>();
                ASSERT_NE(calendar, nullptr);
                EXPECT_EQ(calendar->selectedDate(), now().date().addDays(3));
                EXPECT_EQ(calendar->minimumDate(), now().date());
                EXPECT_EQ(calendar->maximumDate(), now().date().addDays(365));
                // Has to lie between the minimum and maximum checked above, since the calendar
                // does not select days outside its range.
                calendar->setSelectedDate(QDate(2026, 3, 9));
                static_cast<AppDialog*>(picker)->actionButton()->click();
            },
            overlay);
        QTest::mouseClick(dialog->promisedField(), Qt::LeftButton);
        EXPECT_EQ(dialog->promisedDay(), QDate(2026, 3, 9));
        EXPECT_EQ(dialog->promisedField()->text(), QStringLiteral("9/3/2026"));
        EXPECT_EQ(dialog->draft().promisedAt, QStringLiteral("2026-03-09T00:00:00.000"));
        overlay->reject();
    });
}

// The refusal must leave nothing behind: no repair, no cash movement, and a dialog that can be
// corrected and sent again.
TEST_P(RepairsOnBoth, ANegativeAdvanceIsRefusedAndTheDialogKeepsWhatWasTyped) {
    showPage();
    bool stillOpen = false;
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        fill(dialog, kDevice);
        fill(dialog, {{QStringLiteral("advance"), QStringLiteral("-50")}});
        static_cast<AppDialog*>(overlay)->actionButton()->click();
        EXPECT_TRUE(toastSays(QStringLiteral("El adelanto no puede ser negativo.")));
        // The state of the button is checked below, so any job still running has to finish first.
        waitUntil([dialog] { return !dialog->jobs().busy(); });
        // Noted before the reject below closes the overlay, then asserted once the dialog is gone.
        stillOpen = overlay->isVisible();
        EXPECT_EQ(dialog->field(QStringLiteral("brand"))->text(), QStringLiteral("Samsung"));
        EXPECT_EQ(dialog->fault()->toPlainText(), QStringLiteral("No carga"));
        EXPECT_TRUE(static_cast<AppDialog*>(overlay)->actionButton()->isEnabled());
        overlay->reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(count(QStringLiteral("repairs")), 0);
    EXPECT_EQ(count(QStringLiteral("cash_movements")), 0);
}

TEST_P(RepairsOnBoth, AnAdvanceAboveTheQuoteIsConfirmedBeforeItIsTaken) {
    showPage();
    QStringList asked;
    // Presses the intake's action button with an answer ready for the confirmation that follows.
    // With take false the confirmation is rejected and the intake stays open; with take true the
    // repair is saved.
    const auto answerWith = [&](AppModalOverlay* intake, bool take) {
        // intake and take are parameters of this lambda, so they are captured by value and stay
        // valid even if the callback outlives the call.
        whenDialogOpens(
            [&, intake, take](AppModalOverlay* sure) {
                // Joins the dialog's text and its button caption with a bar, so one string serves
                // both the contains and the endsWith check below.
                asked << visibleTexts(sure) + u'|' +
                             static_cast<AppDialog*>(sure)->actionButton()->text();
                if (!take) {
                    sure->reject();
                    return;
                }
                // Set up before the click, because accepting here is what saves the intake and
                // brings up the slip.
                awaitSlip(intake);
                QTest::mouseClick(static_cast<AppDialog*>(sure)->actionButton(), Qt::LeftButton);
            },
            intake);
        static_cast<AppDialog*>(intake)->actionButton()->click();
    };
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        fill(dialog, kDevice);
        // 1,150.004 is 1,150.00 to the cent, equal to the quote, so no warning is due. The 2,000
        // typed afterwards is clearly above it.
        fill(dialog, {{QStringLiteral("quoted"), QStringLiteral("1,150")},
                      {QStringLiteral("advance"), QStringLiteral("1,150.004")}});
        EXPECT_TRUE(dialog->advanceAboveQuote().isEmpty()) << "the quote itself, to the cent";
        fill(dialog, {{QStringLiteral("advance"), QStringLiteral("2,000")}});
        answerWith(overlay, false);
        // Guards first() and shows that one press asked one question.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(
            QStringLiteral("El adelanto (L 2,000.00) es mayor que lo cotizado (L 1,150.00). Si la "
                           "factura sale por menos, al entregar se le devuelve la diferencia.")))
            << asked.first().toStdString();
        EXPECT_TRUE(asked.first().endsWith(QStringLiteral("|Tomar el adelanto")));
        EXPECT_TRUE(overlay->isVisible()) << "declined: the intake stays open as typed";
        EXPECT_EQ(dialog->field(QStringLiteral("advance"))->text(), QStringLiteral("2,000"));
        EXPECT_EQ(count(QStringLiteral("repairs")), 0);
        // Presses the same open dialog again with the same amounts. It must ask a second time,
        // which brings asked to 2, and this time the repair is stored.
        answerWith(overlay, true);
    });
    EXPECT_TRUE(waitUntil([this] { return !slipPreview.isEmpty(); }));
    EXPECT_EQ(asked.size(), 2);
    const Row stored = storedRepair(QStringLiteral("REP-00001"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("deposit")).toDouble(), 2000);
    // One movement in total, so the declined attempt took no money.
    EXPECT_EQ(count(QStringLiteral("cash_movements")), 1);
}

// A chosen customer record overrides the typed name and phone. Its missing phone must be stored as
// empty instead of being filled with the typed number.
TEST_P(RepairsOnBoth, AChosenCustomerHidesTheTypedOneAndItsPhoneWinsEvenEmpty) {
    const qint64 silent = addCustomer(QStringLiteral("Luis Sin Teléfono"));
    addCustomer(QStringLiteral("Marta Díaz"), QStringLiteral("9988-7766"));
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, QStringLiteral("731946"));
    // The signed-in user's name is expected further down as the repair's technician.
    AuthService::instance().loginConPin(QStringLiteral("731946"));
    showPage();
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        QComboBox* box = dialog->customerBox();
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        // Index 0 stands for no record, so index 1 is the customer without a phone. A phone is
        // appended only where there is one.
        EXPECT_EQ(entries, (QStringList{QStringLiteral("Sin ficha de cliente"),
                                        QStringLiteral("Luis Sin Teléfono"),
                                        QStringLiteral("Marta Díaz  ·  9988-7766")}));
        // Typed before a customer is chosen, so the record has something to win over.
        fill(dialog, {{QStringLiteral("customerName"), QStringLiteral("Escrito a mano")},
                      {QStringLiteral("customerPhone"), QStringLiteral("3322-1100")}});
        chooseCustomer(dialog, 1);
        EXPECT_FALSE(dialog->typedCustomer()->isVisibleTo(dialog));
        // Going back to index 0 shows that the typed fields were only hidden and kept their text.
        chooseCustomer(dialog, 0);
        EXPECT_TRUE(dialog->typedCustomer()->isVisibleTo(dialog));
        EXPECT_EQ(dialog->field(QStringLiteral("customerName"))->text(),
                  QStringLiteral("Escrito a mano"));
        chooseCustomer(dialog, 1);
        fill(dialog, kDevice);
        fill(dialog, {{QStringLiteral("quoted"), QStringLiteral("1,200")},
                      {QStringLiteral("advance"), QStringLiteral("150")}});
        saveIntake(overlay);
    });
    EXPECT_TRUE(waitUntil([this] { return !slipPreview.isEmpty(); }));
    const Row stored = storedRepair(QStringLiteral("REP-00001"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value(QStringLiteral("customer_id")).toLongLong(), silent);
    EXPECT_EQ(stored.value(QStringLiteral("customer_name")).toString(),
              QStringLiteral("Luis Sin Teléfono"));
    // Comparing with an empty string rules out the typed 3322-1100 slipping in next to the chosen
    // name.
    EXPECT_EQ(stored.value(QStringLiteral("customer_phone")).toString(), QString());
    EXPECT_EQ(stored.value(QStringLiteral("device")).toString(), QStringLiteral("Celular"));
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("quoted")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("deposit")).toDouble(), 150);
    EXPECT_EQ(stored.value(QStringLiteral("technician_name")).toString(), QStringLiteral("Marta"));
    EXPECT_EQ(count(QStringLiteral("cash_movements")), 1);
}
