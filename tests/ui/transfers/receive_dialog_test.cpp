/*
 * Opens the receive dialog over a shipped transfer, types into it as a user would and checks what
 * it shows, what it stores and what it leaves alone. ReceiveDialogTest covers the opening state
 * and the running totals without confirming, while ReceiveConfirmTest presses the main button and
 * follows the job it starts. Each test ships first, then hands inDialog a function that acts
 * inside the open dialog. Results needed after closing are copied into locals or fixture fields.
 * Stock, transfer status and toasts are then read to tell a confirmed arrival from a refused or
 * abandoned one.
 */
#include "receive_fixture.h"

#include "core/signed_in_user.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/transfers/receive_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kArroz = QStringLiteral("ARZ-1");
const QString kFrijol = QStringLiteral("FRJ-1");
const QString kAzucar = QStringLiteral("AZU-1");
const QString kComplete = QStringLiteral("Llegó completo");
// Ends the expected text of every difference case in BoxFollowsWhatIsTyped. Only kComplete stands
// without it.
const QString kSigned = QStringLiteral("Queda anotado en el traslado, con tu nombre y la fecha.");

// What to type in one field of the dialog.
struct Typed {
    QString code;
    // Picks the field of the line: damaged when true, received when false.
    bool damaged = false;
    QString text;
};

void typeAll(ReceiveDialog& dialog, const QList<Typed>& typed) {
    // Entries are typed in list order, each replacing what its field held. Lines with no entry
    // keep the quantities the dialog opened with.
    for (const Typed& entry : typed)
        ReceiveFixture::retype(
            entry.damaged ? dialog.damagedField(entry.code) : dialog.receivedField(entry.code),
            entry.text);
}

// What the box under the lines says as shown.
QString boxShown(ReceiveDialog& dialog) {
    // Visibility is asked relative to the dialog, so the answer does not depend on the dialog
    // itself being on screen. The warning wins if both widgets were visible, and an empty string
    // means that neither is.
    if (dialog.warningBox()->isVisibleTo(&dialog))
        return dialog.warningBox()->textLabel()->fullText();
    auto* complete = dialog.findChild<QWidget*>(QStringLiteral("receiveComplete"));
    return complete && complete->isVisibleTo(&dialog) ? visibleTexts(complete) : QString();
}

}  // namespace

// Commas are dropped wherever they stand, so "1,5" gives 15 and not 1.5, while the point stays the
// decimal mark. Text that is no finite, non-negative number gives 0: "1e400" overflows a double,
// and "nan" and "inf" are turned away as well.
TEST(ReceiveTypedQuantity, ReadsCommasAsThousandsAndWhatTheFieldRefusesAsZero) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,000", 1000}, {"1,5", 15}, {"1,250.50", 1250.5}, {" 2.5 ", 2.5}, {"0.5", 0.5},
        {"-1", 0},       {"", 0},     {"   ", 0},           {"diez", 0},    {"3 cajas", 0},
        {"nan", 0},      {"inf", 0},  {"1e400", 0},         {",", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceiveDialog::typedQuantity(QString::fromUtf8(c.text)), c.value) << c.text;
}

class ReceiveDialogTest : public ReceiveFixture, public ::testing::Test {
protected:
    void SetUp() override {
        // One whole quantity, one fraction and one of four digits, 1012.5 units in all. They are
        // shipped out of name order, so the order on screen cannot simply be the order given here.
        ship({{kArroz, QStringLiteral("Arroz"), 10},
              {kFrijol, QStringLiteral("Frijol"), 2.5},
              {kAzucar, QStringLiteral("Azúcar"), 1000}});
    }
};

TEST_F(ReceiveDialogTest, StartsAsIfEverythingArrivedWhole) {
    QStringList sentShown;
    QStringList receivedShown;
    QStringList damagedShown;
    QString box;
    QString subtitle;
    inDialog([&](ReceiveDialog& dialog) {
        for (const QLabel* sent : dialog.findChildren<QLabel*>(QStringLiteral("sent")))
            sentShown << sent->text();
        // The fields are looked up by code in an order chosen here, so the received list below
        // reads 1000, 10, 2.50 while the sent labels follow the order of the lines.
        for (const QString& code : {kAzucar, kArroz, kFrijol}) {
            receivedShown << dialog.receivedField(code)->text();
            damagedShown << dialog.damagedField(code)->text();
        }
        // Read before closing, because what is visible can only be asked of an open dialog.
        box = boxShown(dialog);
        subtitle = visibleTexts(&dialog);
        dialog.closeButton()->click();
    });
    // By name, as the lines come.
    EXPECT_EQ(sentShown, (QStringList{"10", "1000", "2.50"}));
    EXPECT_EQ(receivedShown, (QStringList{"1000", "10", "2.50"}));
    EXPECT_EQ(damagedShown, (QStringList{"", "", ""}));
    EXPECT_EQ(box, kComplete);
    EXPECT_TRUE(subtitle.contains(QStringLiteral("LAE-00007 · de La Esquina")))
        << subtitle.toStdString();
    // Opening and closing the dialog must not move the transfer on.
    EXPECT_EQ(statusOfTransfer(), TransferRow::kSent);
}

// missing() is the net of sent minus received over all lines, so it can go negative or cancel out.
// With 11 of 10 and 1.5 of 2.5 the differences are -1 and 1, which add up to 0 and show as
// complete. Broken units count as arrived: 0.5 damaged leaves missing at 0 and is reported apart.
// A typed "1,5" reads as 15, hence 1000 - 15 = 985 missing.
TEST_F(ReceiveDialogTest, BoxFollowsWhatIsTyped) {
    const struct {
        const char* what;
        QList<Typed> typed;
        double missing;
        double broken;
        QString box;
    } cases[] = {
        {"thousands with a comma", {{kAzucar, false, "1,000"}}, 0, 0, kComplete},
        {"a decimal comma reads as thousands",
         {{kAzucar, false, "1,5"}},
         985,
         0,
         "Faltan 985 unidad(es): salieron y no llegaron. " + kSigned},
        {"letters read 0",
         {{kArroz, false, "diez"}},
         10,
         0,
         "Faltan 10 unidad(es): salieron y no llegaron. " + kSigned},
        {"a cleared field reads 0",
         {{kArroz, false, ""}},
         10,
         0,
         "Faltan 10 unidad(es): salieron y no llegaron. " + kSigned},
        {"more than left",
         {{kArroz, false, "11"}},
         -1,
         0,
         QStringLiteral("Estás anotando más de lo que salió. ") + kSigned},
        {"one over offsets one under",
         {{kArroz, false, "11"}, {kFrijol, false, "1.5"}},
         0,
         0,
         kComplete},
        {"broken",
         {{kFrijol, true, "0.5"}},
         0,
         0.5,
         QStringLiteral("0.50 llegó quebrado: NO entra al inventario. ") + kSigned},
        {"missing and broken",
         {{kArroz, false, "9"}, {kFrijol, true, "0.5"}},
         1,
         0.5,
         "Faltan 1 unidad(es): salieron y no llegaron. 0.50 llegó quebrado: NO entra al "
         "inventario. " +
             kSigned},
        {"a missing fraction",
         {{kFrijol, false, "2"}},
         0.5,
         0,
         "Faltan 0.50 unidad(es): salieron y no llegaron. " + kSigned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same transfer serves every case, since none of them confirms it.
        inDialog([&](ReceiveDialog& dialog) {
            typeAll(dialog, c.typed);
            EXPECT_NEAR(dialog.missing(), c.missing, 1e-9);
            EXPECT_NEAR(dialog.broken(), c.broken, 1e-9);
            // The computed text and the visible one are checked separately, as a right text in a
            // hidden box would still mislead the user.
            EXPECT_EQ(dialog.stateText(), c.box);
            EXPECT_EQ(boxShown(dialog), c.box);
            // The main button is never held back by the totals.
            EXPECT_TRUE(dialog.actionButton()->isEnabled());
            dialog.closeButton()->click();
        });
    }
    EXPECT_EQ(statusOfTransfer(), TransferRow::kSent);
    // A quantity typed but not confirmed must not reach the stock.
    EXPECT_EQ(stockOf(kArroz), 0);
}

// Confirming runs as a job on the company's executor: on the file itself and
// through the LAN protocol.
class ReceiveConfirmTest : public OnBothExecutors, public ReceiveFixture {
protected:
    // A test that ships more than once passes its own reference each time. After the call the
    // fixture points at the newest transfer only.
    void shipArrozAndFrijol(const QString& reference = kReference) {
        ship({{kArroz, QStringLiteral("Arroz"), 10}, {kFrijol, QStringLiteral("Frijol"), 2.5}},
             reference);
    }

    // Closes, and remembers, every information dialog that opens over the
    // receive dialog.
    void answerInfo(ReceiveDialog& dialog) {
        // Call this before pressing the main button, so that the wait is already there when a
        // notice opens. The receive dialog is closed after the notice, so a refused confirmation
        // makes inDialog return false instead of leaving the dialog open.
        whenDialogOpens(
            [this, &dialog](AppModalOverlay* info) {
                refusal = visibleTexts(info);
                // Taken while the notice is still up, because the receive dialog closes soon after
                // it. The order is received rice, received beans, damaged beans, note, and the
                // refusal test compares against that same order.
                typedWhenRefused = {
                    dialog.receivedField(kArroz)->text(), dialog.receivedField(kFrijol)->text(),
                    dialog.damagedField(kFrijol)->text(), dialog.noteField()->text()};
                // Left empty when the button is disabled, so one comparison proves both that it
                // works again and that its label is back from "Guardando...".
                buttonWhenRefused =
                    dialog.actionButton()->isEnabled() ? dialog.actionButton()->text() : QString();
                // Back in the receive dialog once the notice is gone.
                whenDialogOpens([](AppModalOverlay* receive) { receive->close(); }, info);
                // Clicked last: the wait for the receive dialog has to be registered before the
                // notice goes away.
                QTest::mouseClick(static_cast<AppDialog*>(info)->closeButton(), Qt::LeftButton);
            },
            &dialog);
    }

    // Stays empty when no notice opened, which is how the successful cases prove that nothing was
    // refused.
    QString refusal;
    QStringList typedWhenRefused;
    QString buttonWhenRefused;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceiveConfirmTest);

// Only what arrived whole enters the stock. In the second case that is 9 of the 10 units of rice,
// and 2.5 - 0.5 = 2 of beans.
TEST_P(ReceiveConfirmTest, ConfirmedArrivalEntersTheStock) {
    const struct {
        const char* what;
        QString reference;
        QList<Typed> typed;
        QString toast;
        double arroz;
        double frijol;
    } cases[] = {
        {"as it came",
         "LAE-00001",
         {},
         QStringLiteral("Llegó completo: ya está en tu inventario"),
         10,
         2.5},
        {"one missing, half broken",
         "LAE-00002",
         {{kArroz, false, "9"}, {kFrijol, true, "0.5"}},
         QStringLiteral("Recibido con diferencia. Quedó anotada en el traslado."),
         9,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shipArrozAndFrijol(c.reference);
        // Both cases add to the same products, so the change is measured and not the total. Rice
        // goes from 0 to 10 and then from 10 to 19, which makes the second change 9.
        const double arrozBefore = stockOf(kArroz);
        const double frijolBefore = stockOf(kFrijol);
        const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
            // No notice is expected here. If one did open, it would be recorded in refusal and
            // closed, and the checks below would fail with its text.
            answerInfo(dialog);
            typeAll(dialog, c.typed);
            dialog.noteField()->setText(QStringLiteral("La caja venía abierta"));
            QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
            // Checked straight after the click, before the job's answer can arrive. The function
            // then returns without closing anything: the dialog closes itself on success, and that
            // makes inDialog return true.
            EXPECT_TRUE(dialog.saving());
            EXPECT_EQ(dialog.actionButton()->text(), QStringLiteral("Guardando..."));
            EXPECT_FALSE(dialog.actionButton()->isEnabled());
        });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(refusal, QString());
        EXPECT_EQ(newestToast(), c.toast);
        EXPECT_EQ(statusOfTransfer(), TransferRow::kReceived);
        EXPECT_EQ(receivedBy(), kSignedInUserName().value());
        EXPECT_FALSE(kSignedInUserName().value().isEmpty());
        EXPECT_EQ(stockOf(kArroz) - arrozBefore, c.arroz);
        EXPECT_EQ(stockOf(kFrijol) - frijolBefore, c.frijol);
        closeAllWindows();
    }
}

// Phones kept by serial number here: 3 left the other branch, 1 arrives broken.
TEST_P(ReceiveConfirmTest, ConfirmingAsksForOneSerialPerPhoneThatArrivedWhole) {
    // The serial flag belongs to this company's own product row. The lines that ship() builds
    // carry none, so the product has to be set up here.
    company.db().insert("products",
                        {{"code", "TEL-1"}, {"name", "Galaxy A15"}, {"has_serials", 1}});
    ship({{QStringLiteral("TEL-1"), QStringLiteral("Galaxy A15"), 3}, {kArroz, "Arroz", 10}});
    QString subtitle;
    QString statusWhenShort;
    const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
        // Leaves 3 - 1 = 2 phones arriving whole, and so two serial numbers to ask for.
        retype(dialog.damagedField(QStringLiteral("TEL-1")), QStringLiteral("1"));
        whenDialogOpens(
            [&](AppModalOverlay* overlay) {
                auto* serials = static_cast<SerialNumbersDialog*>(overlay);
                subtitle = visibleTexts(serials);
                QTest::keyClicks(serials->numbersField(), QStringLiteral("IMEI1"));
                // Pressed with one number out of two, which must be refused and keep the dialog
                // open. The status is read at once, before more typing could change it.
                QTest::mouseClick(serials->actionButton(), Qt::LeftButton);
                statusWhenShort = serials->status();
                // Starts a new line, since the field takes one serial number per line.
                QTest::keyClick(serials->numbersField(), Qt::Key_Return);
                QTest::keyClicks(serials->numbersField(), QStringLiteral("IMEI2"));
                QTest::mouseClick(serials->actionButton(), Qt::LeftButton);
            },
            &dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(subtitle.contains(QStringLiteral("Galaxy A15 · 2 unidades")))
        << subtitle.toStdString();
    EXPECT_EQ(statusWhenShort,
              QStringLiteral("Van 1 de 2. Tiene que haber uno por cada unidad que entra."));
    QStringList stored;
    // Sorted by id to check that the numbers were stored in the order they were typed.
    for (const Row& row : company.db().rawQuery("SELECT serial FROM serials ORDER BY id"))
        stored << row.toText("serial");
    EXPECT_EQ(stored, (QStringList{"IMEI1", "IMEI2"}));
    EXPECT_EQ(stockOf(QStringLiteral("TEL-1")), 2);
    // The line without serial numbers is received by the same confirmation.
    EXPECT_EQ(stockOf(kArroz), 10);
}

// The serial numbers are asked for before the job starts, so backing out there must leave the
// transfer, the stock and the serials table as they were.
TEST_P(ReceiveConfirmTest, ClosingTheSerialDialogConfirmsNothing) {
    company.db().insert("products",
                        {{"code", "TEL-1"}, {"name", "Galaxy A15"}, {"has_serials", 1}});
    ship({{QStringLiteral("TEL-1"), QStringLiteral("Galaxy A15"), 2}});
    bool stillOpen = false;
    const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
        whenDialogOpens(
            [](AppModalOverlay* serials) {
                QTest::keyClicks(static_cast<SerialNumbersDialog*>(serials)->numbersField(),
                                 QStringLiteral("A1"));
                serials->reject();
            },
            &dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        // The user is back in a receive dialog that can be used again, neither closed nor stuck
        // saving. It is then closed by hand so that inDialog can return.
        stillOpen = dialog.isVisible() && !dialog.saving();
        dialog.close();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(statusOfTransfer(), TransferRow::kSent);
    EXPECT_EQ(stockOf(QStringLiteral("TEL-1")), 0);
    // The number typed before backing out must not be stored either.
    EXPECT_TRUE(company.db().rawQuery("SELECT 1 FROM serials").isEmpty());
}

TEST_P(ReceiveConfirmTest, RefusalKeepsEverythingTyped) {
    shipArrozAndFrijol();
    QString box;
    const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
        answerInfo(dialog);
        // The totals cancel out, -1 and 1, so the box shows complete. Confirming checks line by
        // line and still refuses the 11 units of rice against the 10 that left.
        typeAll(dialog, {{kArroz, false, "11"}, {kFrijol, false, "1.5"}});
        dialog.noteField()->setText(QStringLiteral("Vino una de más"));
        // Read before the click, to show that the refusal comes despite a box that announced no
        // difference.
        box = boxShown(dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(box, kComplete);
    EXPECT_TRUE(refusal.contains(QStringLiteral("No se pudo confirmar"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Arroz"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("salieron 10 y estás anotando 11")))
        << refusal.toStdString();
    EXPECT_EQ(typedWhenRefused, (QStringList{"11", "1.5", "", "Vino una de más"}));
    EXPECT_EQ(buttonWhenRefused, QStringLiteral("Confirmar y meter al inventario"));
    EXPECT_EQ(statusOfTransfer(), TransferRow::kSent);
    EXPECT_EQ(stockOf(kArroz), 0);
    EXPECT_EQ(newestToast(), QString());
}

// A quantity the field cannot take is refused under it when confirming:
// nothing enters the stock and what was typed stays.
TEST_P(ReceiveConfirmTest, AQuantityThatDoesNotReadIsRefusedUnderItsField) {
    shipArrozAndFrijol();
    // The running totals read such text as 0, but confirming does not accept it as a quantity. An
    // empty damaged text means the received field is the one at fault, and a filled one means the
    // damaged field is. "1e308" is a valid double and fails only on the upper limit.
    const struct {
        const char* received;
        const char* damaged;
        const char* refusal;
    } cases[] = {
        {"diez", "", "Escribí la existencia sólo con números, como 12."},
        {"", "", "Escribí la existencia."},
        {"-1", "", "La existencia no puede ser negativa."},
        {"10", "abc", "Escribí la existencia sólo con números, como 12."},
        {"1e308", "", "La existencia no puede pasar de 99,999,999."},
    };
    for (const auto& c : cases) {
        QString shown;
        QString typed;
        const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
            retype(dialog.receivedField(kArroz), QString::fromUtf8(c.received));
            retype(dialog.damagedField(kArroz), QString::fromUtf8(c.damaged));
            QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
            // A non-empty damaged text points at the damaged field, as in the "10" and "abc" case.
            // Otherwise the error belongs under the received field.
            QLineEdit* refused =
                *c.damaged ? dialog.damagedField(kArroz) : dialog.receivedField(kArroz);
            // Available right after the click, with no job to wait for, because the refusal
            // happens before anything is saved.
            shown = errorUnder(refused);
            typed = refused->text();
            dialog.closeButton()->click();
        });
        EXPECT_FALSE(confirmed) << c.received;
        EXPECT_EQ(shown, QString::fromUtf8(c.refusal)) << c.received << "/" << c.damaged;
        EXPECT_EQ(typed, QString::fromUtf8(*c.damaged ? c.damaged : c.received));
    }
    EXPECT_EQ(statusOfTransfer(), TransferRow::kSent);
    EXPECT_EQ(stockOf(kArroz), 0);
}

TEST_P(ReceiveConfirmTest, PressWhileSavingDoesNothing) {
    shipArrozAndFrijol();
    const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
        answerInfo(dialog);
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        // Three more ways to confirm while the first job runs: the button again, Return in the
        // note, and a direct call that does not depend on the button being disabled.
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        QTest::keyClick(dialog.noteField(), Qt::Key_Return);
        dialog.confirm();
    });
    // A second confirmation would have been refused as already received,
    // and its refusal would have replaced the first one's success.
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(refusal, QString());
    EXPECT_EQ(newestToast(), QStringLiteral("Llegó completo: ya está en tu inventario"));
    // 10 and not 20, so the goods entered once.
    EXPECT_EQ(stockOf(kArroz), 10);
}

// Closing the dialog does not cancel the job. inDialog returns false because the dialog never
// reported success, yet the transfer still ends up received.
TEST_P(ReceiveConfirmTest, ClosedWhileSavingHearsNothing) {
    shipArrozAndFrijol();
    const bool confirmed = inDialog([&](ReceiveDialog& dialog) {
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(confirmed);
    // The job still ends; its answer finds no dialog to close or toast from.
    EXPECT_TRUE(waitUntil([this] { return statusOfTransfer() == TransferRow::kReceived; }));
    // Gives the event loop time to deliver a late answer. Without this pause the toast check could
    // pass merely because the answer had not come yet.
    QTest::qWait(50);
    EXPECT_EQ(newestToast(), QString());
}
