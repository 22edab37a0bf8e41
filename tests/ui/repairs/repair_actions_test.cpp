/*
 * Exercises what can be done to a repair from its detail sheet, from diagnosis and parts to
 * delivery or closing, and checks widgets, toasts and database rows together. The helpers click a
 * button on the sheet, fill the dialog it opens and confirm it. A successful write reloads the
 * sheet, so tests wait for the new state before reading it or clicking again. Stock, cash and
 * events pile up within a test, which is why loops compare against a count or sum taken
 * beforehand.
 */
#include "repairs_fixture.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "support/fake_printer.h"
#include "support/recording_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/repair_close_dialog.h"
#include "ui/repairs/repair_delivery_dialog.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repair_diagnosis_dialog.h"
#include "ui/repairs/repair_loose_part_dialog.h"
#include "ui/repairs/repair_next_steps_card.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs a query whose result column must be named n and returns its first value. No row at all
// counts as 0.
double numberIn(AppExec& db, const QString& sql, const QVariantList& args = {}) {
    const Rows rows = db.rawQuery(sql, args);
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toDouble();
}

}  // namespace

// Holds the helpers without being a test class itself, so that the plain and the parameterised
// fixture below can both inherit them next to their own gtest base.
class RepairActions : public RepairsHarness {
protected:
    // Labour 450 and an advance of 100: 350 owed.
    qint64 owing(const QString& status = Repair::kRepairing) {
        return addRepair({.status = status,
                          .customerPhone = QStringLiteral("9876-5432"),
                          .labor = 450,
                          .deposit = 100});
    }

    // Opens the sheet of a repair and shows the page only if there is none yet. Loops can
    // therefore press the back button and call this again for the next repair.
    RepairDetailPage* sheetOf(qint64 id) {
        if (!page)
            showPage();
        return openDetail(id);
    }

    // Fetched anew on each call, as the card can change or vanish after a write. It is null once
    // the repair is delivered or closed, so waits test it before using it.
    RepairNextStepsCard* card() const { return detail->nextSteps(); }

    // Fills all three fields and confirms without waiting. Callers wait for a changed button text
    // or a new event, or check the toast of a refusal.
    void diagnoseWith(const QString& what, const QString& quoted, const QString& labor) {
        clickAndAnswer(card()->diagnoseButton(), [&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<RepairDiagnosisDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            retype(dialog->diagnosisField(), what);
            retype(dialog->quotedField(), quoted);
            retype(dialog->laborField(), labor);
            confirm(overlay);
        });
    }

    // Delivers with what is typed; an empty text keeps what the dialog filled in.
    void deliverWith(const QString& paid, const QString& warranty, QString* filled = nullptr) {
        clickAndAnswer(card()->deliverButton(), [&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<RepairDeliveryDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            // Read before anything is typed, so it reports the amount that the dialog proposed.
            if (filled)
                *filled = dialog->paidField()->text();
            // Only a null QString leaves the field alone: {} keeps the proposed amount, while an
            // empty literal is not null and clears the field. The same holds for the warranty
            // below.
            if (!paid.isNull())
                retype(dialog->paidField(), paid);
            if (!warranty.isNull())
                retype(dialog->warrantyField(), warranty);
            confirm(overlay);
        });
    }

    // Closes a repair without delivery, through whichever button is passed. A refund of nullopt
    // keeps the amount that the dialog proposes, and refundShown reports whether a refund field
    // was there.
    void closeWith(QAbstractButton* button, const QString& reason,
                   const std::optional<QString>& refund, bool* refundShown = nullptr) {
        clickAndAnswer(button, [&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<RepairCloseDialog*>(overlay);
            ASSERT_NE(dialog, nullptr);
            if (refundShown)
                *refundShown = dialog->refundField() != nullptr;
            retype(dialog->reasonField(), reason);
            // The field can be missing, as with a repair that has no advance, so a refund is typed
            // only where it exists.
            if (refund && dialog->refundField())
                retype(dialog->refundField(), *refund);
            confirm(overlay);
        });
    }

    // The repair must exist, since first() is taken without a check.
    Row repairRow(qint64 id) {
        return company.db()
            .rawQuery(QStringLiteral("SELECT * FROM repairs WHERE id = ?"), {id})
            .first();
    }

    // Adds up the repair movements of one type over the whole database, not for one repair. SUM
    // over no rows is NULL, which COALESCE turns into 0.
    double cash(const QString& type) {
        return numberIn(company.db(),
                        QStringLiteral("SELECT COALESCE(SUM(amount), 0) AS n FROM cash_movements "
                                       "WHERE type = ? AND category = 'Reparaciones'"),
                        {type});
    }

    // No control that changes the repair is left on the sheet.
    void expectReadOnly() {
        // The card and the part buttons are gone altogether, while the note button still exists
        // and is merely hidden, hence the different checks.
        EXPECT_EQ(detail->nextSteps(), nullptr);
        EXPECT_FALSE(detail->noteButton()->isVisible());
        EXPECT_EQ(detail->catalogPartButton(), nullptr);
        EXPECT_EQ(detail->loosePartButton(), nullptr);
        EXPECT_TRUE(detail->removePartButtons().isEmpty());
    }
};

class RepairActionsTest : public ::testing::Test, protected RepairActions {};
class RepairActionsOnBoth : public OnBothExecutors, protected RepairActions {};

// Walks one repair through its whole life on a single sheet. Later figures build on earlier steps,
// so changing a price, a quantity or the labour shifts the stock, the bill and the cash checked at
// the end.
TEST_P(RepairActionsOnBoth, ARepairGoesFromIntakeToDeliveryOnOneScreen) {
    addProduct(QStringLiteral("PAN-1"), QStringLiteral("Pantalla A12"), 75, 10);
    addProduct(QStringLiteral("BAT-1"), QStringLiteral("Batería A12"), 120, 4);
    showPage();
    withDialog([&](AppModalOverlay* overlay, NewRepairDialog* dialog) {
        fill(dialog, {{QStringLiteral("customerName"), QStringLiteral("Ana Reyes")},
                      {QStringLiteral("customerPhone"), QStringLiteral("9876-5432")},
                      {QStringLiteral("device"), QStringLiteral("Celular")},
                      {QStringLiteral("brand"), QStringLiteral("Samsung")},
                      {QStringLiteral("model"), QStringLiteral("A12")},
                      {QStringLiteral("fault"), QStringLiteral("No carga")},
                      {QStringLiteral("advance"), QStringLiteral("100")},
                      {QStringLiteral("quoted"), QStringLiteral("500")}});
        saveIntake(overlay);
    });
    // Waits for the list to load the new repair before its sheet is opened.
    ASSERT_TRUE(waitUntil([this] { return page->settled() && page->entries().size() == 1; }));
    const qint64 id =
        storedRepair(QStringLiteral("REP-00001")).value(QStringLiteral("id")).toLongLong();
    ASSERT_NE(openDetail(id), nullptr);
    EXPECT_EQ(card()->diagnoseButton()->text(), QStringLiteral("Anotar el diagnóstico"));

    diagnoseWith(QStringLiteral("Puerto de carga suelto"), QStringLiteral("500"),
                 QStringLiteral("300"));
    // The new caption shows that the sheet has reloaded with the diagnosis, so the database can be
    // read afterwards.
    ASSERT_TRUE(waitUntil([this] {
        return card() &&
               card()->diagnoseButton()->text() == QStringLiteral("Cambiar el diagnóstico");
    }));
    Row row = repairRow(id);
    EXPECT_EQ(row.value(QStringLiteral("status")).toString(), Repair::kDiagnosed);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("labor")).toDouble(), 300);
    // An emptied quote keeps the stored one; a typed 0 sets it.
    for (const auto& [typed, stored] :
         {std::pair{QString(""), 500.0}, {QStringLiteral("0"), 0.0}}) {
        // The button already has its second caption, so it cannot signal another save. The extra
        // log entry does.
        const qsizetype events = eventTexts().size();
        diagnoseWith(QStringLiteral("Puerto de carga suelto"), typed, QStringLiteral("300"));
        ASSERT_TRUE(waitForEvents(events + 1)) << typed.toStdString();
        EXPECT_DOUBLE_EQ(repairRow(id).value(QStringLiteral("quoted")).toDouble(), stored)
            << typed.toStdString();
    }

    // Two of the ten screens leave stock when the part is added, not at delivery, so 8 remain.
    pickPart(detail->catalogPartButton(), QStringLiteral("PAN-1"), QStringLiteral("2"));
    ASSERT_TRUE(waitUntil([this] { return shown(QStringLiteral("partLine")).size() == 1; }));
    EXPECT_EQ(shown(QStringLiteral("partLine")), QStringList{QStringLiteral("2 × L 75.00")});
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("PAN-1")), 8);
    pickPart(detail->catalogPartButton(), QStringLiteral("BAT-1"), QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([this] { return detail->removePartButtons().size() == 2; }));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("BAT-1")), 3);
    QString asked;
    // The battery was added last, so its remove button is the last one.
    clickAndAnswer(static_cast<QAbstractButton*>(detail->removePartButtons().last()),
                   [&](AppModalOverlay* overlay) {
                       asked = visibleTexts(overlay);
                       confirm(overlay);
                   });
    EXPECT_TRUE(asked.contains(QStringLiteral("¿Quitar \"Batería A12\"?"))) << asked.toStdString();
    ASSERT_TRUE(waitUntil([this] { return detail->removePartButtons().size() == 1; }));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("BAT-1")), 4);
    // Two parts taken and one put back make three moves: a removal adds a move of its own and does
    // not erase the earlier one.
    EXPECT_EQ(numberIn(company.db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock_moves")), 3);

    clickAndAnswer(detail->loosePartButton(), [&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<RepairLoosePartDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        retype(dialog->nameField(), QStringLiteral("Tornillos"));
        retype(dialog->costField(), QStringLiteral("10"));
        retype(dialog->priceField(), QStringLiteral("20"));
        confirm(overlay);
    });
    ASSERT_TRUE(waitUntil([this] { return detail->removePartButtons().size() == 2; }));
    EXPECT_EQ(shown(QStringLiteral("partLine")).last(),
              QStringLiteral("1 × L 20.00  ·  comprado suelto"));
    // A part bought loose never was in stock, so the count stays at three.
    EXPECT_EQ(numberIn(company.db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock_moves")), 3);

    // Starts from the diagnosed state. The caption names the step ahead, and the wait makes sure
    // the sheet holds the new status before the next click.
    for (const auto& [label, next] :
         {std::pair{QStringLiteral("Pasar a en reparación"), Repair::kRepairing},
          {QStringLiteral("Pasar a listo para entregar"), Repair::kReady}}) {
        ASSERT_NE(card()->advanceButton(), nullptr);
        EXPECT_EQ(card()->advanceButton()->text(), label);
        clickAndAnswer(card()->advanceButton(), {});
        ASSERT_TRUE(waitUntil([this, next] { return detail->repair()->status == next; }));
    }
    // A ready repair has no further step to advance to, only delivery or closing.
    ASSERT_TRUE(waitUntil([this] { return card() && !card()->advanceButton(); }));

    ASSERT_NE(card()->notifyButton(), nullptr);
    clickAndAnswer(card()->notifyButton(), [](AppModalOverlay* overlay) { confirm(overlay); });
    ASSERT_TRUE(waitUntil([this] { return links.size() == 1; }));
    // Decoded first, since the message is percent-encoded inside the link.
    const QString link = QUrl::fromPercentEncoding(links.first().toEncoded());
    EXPECT_TRUE(link.contains(QStringLiteral("REP-00001"))) << link.toStdString();
    // The phone 9876-5432 loses its dash and gets 504 in front.
    EXPECT_TRUE(link.contains(QStringLiteral("50498765432"))) << link.toStdString();

    FakePrinter printer;
    // Set only now, so the reprint is the first job this printer receives.
    useNetworkPrinter(printer.port());
    clickAndAnswer(card()->reprintButton(), {});
    ASSERT_TRUE(printer.waitForJobs(1));
    EXPECT_TRUE(printer.jobs.first().contains("REP-00001"));

    // 300 of labour, 150 and 20 of parts, less the advance of 100.
    QString filled;
    // Both arguments are null, so the proposed amount and warranty are confirmed as they stand.
    deliverWith({}, {}, &filled);
    EXPECT_EQ(filled, QStringLiteral("370.00"));
    EXPECT_TRUE(toastSays(QStringLiteral("Equipo entregado y facturado.")));
    ASSERT_TRUE(waitUntil([this] { return detail->repair()->isDelivered(); }));
    row = repairRow(id);
    const Rows sale = company.db().rawQuery(QStringLiteral("SELECT * FROM sales WHERE id = ?"),
                                            {row.value(QStringLiteral("sale_id"))});
    ASSERT_EQ(sale.size(), 1);
    EXPECT_EQ(sale.first().value(QStringLiteral("status")).toString(), QStringLiteral("paid"));
    // The bill is 300 + 150 + 20 = 470, with the advance not deducted: it counts as part of the
    // payment.
    EXPECT_DOUBLE_EQ(sale.first().value(QStringLiteral("total")).toDouble(), 470);
    // 100 came in at intake and 370 at delivery, which together equal the bill.
    EXPECT_DOUBLE_EQ(cash(QStringLiteral("income")), 470);
    EXPECT_EQ(shown(QStringLiteral("warrantyText")),
              QStringList{QStringLiteral("En garantía hasta el 04/04/2026 (30 días)")});
    // Delivery takes no stock again, because the parts left it when they were added.
    EXPECT_EQ(numberIn(company.db(), QStringLiteral("SELECT COUNT(*) AS n FROM stock_moves")), 3);
    expectReadOnly();
}

// Tries payments around the 350 owed and warranties that are no number. The toast decides which
// half of the loop applies: empty means that the delivery goes through.
TEST_P(RepairActionsOnBoth, TheDeliveryTakesTheBalanceToTheCentAndTheWarrantyAsAWholeNumber) {
    struct Case {
        QString paid;
        QString warranty;
        QString toast;  // empty: delivered
        QString event;
    };
    // A surplus of 0.009 passes while 0.02 is refused. An empty or unreadable warranty falls back
    // to 30 days, but a typed 0 really means none.
    const QList<Case> cases = {
        {QStringLiteral("350.009"),
         QStringLiteral(""),
         {},
         QStringLiteral("Entregado con 30 días de garantía")},
        {QStringLiteral("350"),
         QStringLiteral("abc"),
         {},
         QStringLiteral("Entregado con 30 días de garantía")},
        {QStringLiteral("350"), QStringLiteral("0"), {}, QStringLiteral("Entregado sin garantía")},
        {QStringLiteral("350.02"),
         QStringLiteral("30"),
         QStringLiteral("Está recibiendo más de lo que falta (350.00)."),
         {}},
    };
    signInAdmin();
    for (const Case& c : cases) {
        // A new repair per row, since a delivered one cannot be delivered again.
        const qint64 id = owing();
        sheetOf(id);
        deliverWith(c.paid, c.warranty);
        const std::string name = QString(c.paid + u'/' + c.warranty).toStdString();
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(toastSays(c.toast)) << name;
            EXPECT_EQ(repairRow(id).value(QStringLiteral("status")).toString(), Repair::kRepairing)
                << name;
            EXPECT_NE(card(), nullptr) << name;
        } else {
            ASSERT_TRUE(waitUntil([this] { return detail->repair()->isDelivered(); })) << name;
            EXPECT_EQ(eventTexts().last(), c.event) << name;
            expectReadOnly();
        }
        // Returns to the list, from where the next pass opens its own repair.
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
}

// The advance of 2000 exceeds the bill of 1150, so delivery pays out 850 where it would normally
// collect a balance.
TEST_P(RepairActionsOnBoth, AnAdvancePastTheBillIsHandedBackByTheUserWhoDelivers) {
    signInAdmin();
    const qint64 id = addRepair({.status = Repair::kReady, .labor = 1150, .deposit = 2000});
    sheetOf(id);
    EXPECT_TRUE(visibleTexts(detail).contains(QStringLiteral("Se le devuelve")));
    QString asked;
    QString filled;
    clickAndAnswer(card()->deliverButton(), [&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<RepairDeliveryDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        // Captured before confirming, while the dialog is still open.
        asked = visibleTexts(dialog);
        filled = dialog->paidField()->text();
        confirm(overlay);
    });
    EXPECT_TRUE(asked.contains(QStringLiteral("Se le devuelve"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Falta"))) << "not a balance of L 0.00";
    EXPECT_TRUE(asked.contains(QStringLiteral(
        "El adelanto pasa la factura: devolvele L 850.00. Sale de la caja de hoy como vuelto del "
        "adelanto.")));
    // Nothing is left to collect, so the proposed payment is zero and not a negative amount.
    EXPECT_EQ(filled, QStringLiteral("0.00"));
    ASSERT_TRUE(waitUntil([this] { return detail->repair()->isDelivered(); }));
    // The change leaves as a cash expense of its own, while the sale below keeps the full 2000 as
    // paid.
    EXPECT_DOUBLE_EQ(cash(QStringLiteral("expense")), 850);
    const Row sale = company.db()
                         .rawQuery(QStringLiteral("SELECT * FROM sales WHERE id = ?"),
                                   {repairRow(id).value(QStringLiteral("sale_id"))})
                         .first();
    EXPECT_DOUBLE_EQ(sale.toDouble(QStringLiteral("total")), 1150);
    EXPECT_DOUBLE_EQ(sale.toDouble(QStringLiteral("paid")), 2000) << "handed over, 850 back";
    // Dereferencing the id relies on the sign-in at the start of the test.
    EXPECT_EQ(sale.toInt(QStringLiteral("user_id")), *AuthService::instance().currentUserId())
        << "the seller, not \"Sin asignar\"";
    EXPECT_TRUE(visibleTexts(detail).contains(QStringLiteral("Se le devolvió")));
    EXPECT_TRUE(visibleTexts(detail).contains(QStringLiteral("L 850.00")));
}

// Closes repairs that hold one catalogue part, so money and stock are checked together. An
// accepted closing returns the part and pays the refund; a refused one changes neither.
TEST_P(RepairActionsOnBoth, ClosingWithoutDeliveryRefundsNoMoreThanTheAdvance) {
    struct Case {
        QString status;
        double deposit;
        std::optional<QString> refund;
        bool refundShown;
        double refunded;  // negative: refused
    };
    // With no advance there is no refund field. Left untouched, the field gives back the whole
    // 100; a typed 60 gives back only that, and 100.50 is more than was received.
    const QList<Case> cases = {
        {Repair::kUnrepaired, 0, std::nullopt, false, 0},
        {Repair::kUnclaimed, 100, std::nullopt, true, 100},
        {Repair::kUnrepaired, 100, QStringLiteral("60"), true, 60},
        {Repair::kUnrepaired, 100, QStringLiteral("100.50"), true, -1},
    };
    addProduct(QStringLiteral("PAN-1"), QStringLiteral("Pantalla A12"), 75, 10);
    for (const Case& c : cases) {
        const qint64 id = addRepair({.status = Repair::kRepairing, .deposit = c.deposit});
        sheetOf(id);
        pickPart(detail->catalogPartButton(), QStringLiteral("PAN-1"), QStringLiteral("1"));
        ASSERT_TRUE(waitUntil([this] { return detail->removePartButtons().size() == 1; }));
        // Expenses of earlier rows stay in the table, so the refund is measured as a difference.
        const double expenses = cash(QStringLiteral("expense"));
        bool shownRefund = false;
        QAbstractButton* button = c.status == Repair::kUnrepaired ? card()->unrepairedButton()
                                                                  : card()->unclaimedButton();
        closeWith(button, QStringLiteral("No hay repuesto"), c.refund, &shownRefund);
        const std::string name =
            c.status.toStdString() + ' ' + c.refund.value_or("-").toStdString();
        EXPECT_EQ(shownRefund, c.refundShown) << name;
        if (c.refunded < 0) {
            EXPECT_TRUE(toastSays(
                QStringLiteral("No se puede devolver más de lo que el cliente adelantó.")))
                << name;
            // One of ten is still out: the refusal has not put the part back.
            EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("PAN-1")), 9) << name;
            EXPECT_NE(card(), nullptr) << name;
        } else {
            ASSERT_TRUE(waitUntil([this] { return detail->repair()->isClosed(); })) << name;
            EXPECT_EQ(shown(QStringLiteral("closedText")),
                      QStringList{Repair::label(c.status) + QStringLiteral(" · No hay repuesto")})
                << name;
            EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("PAN-1")), 10) << name;
            EXPECT_DOUBLE_EQ(cash(QStringLiteral("expense")) - expenses, c.refunded) << name;
            expectReadOnly();
        }
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
        // Resets the stock, so the figures of a row do not depend on how the previous one ended.
        company.db().execute(QStringLiteral("UPDATE products SET stock = 10"), {});
    }
}

// Simulates a second register by changing the row directly, behind the open sheet. The write has
// to be checked against the stored status, since the sheet still believes the repair is in
// progress.
TEST_P(RepairActionsOnBoth, ARepairClosedOnAnotherRegisterRefusesTheSheetsWrites) {
    const qint64 id = owing();
    sheetOf(id);
    const qsizetype events = eventTexts().size();
    company.db().execute(QStringLiteral("UPDATE repairs SET status = ? WHERE id = ?"),
                         {Repair::kUnclaimed, id});
    diagnoseWith(QStringLiteral("Pantalla"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(toastSays(QStringLiteral("Esa reparación ya está cerrada.")));
    // The refusal does not reload the sheet, so it goes on showing the old status and its card.
    EXPECT_EQ(detail->repair()->status, Repair::kRepairing);
    EXPECT_NE(card(), nullptr);
    EXPECT_EQ(eventTexts().size(), events);
    EXPECT_TRUE(repairRow(id).value(QStringLiteral("diagnosis")).toString().isEmpty());
}

TEST_F(RepairActionsTest, TheNextStepFollowsTheStatus) {
    const QList<std::pair<QString, QString>> cases = {
        {Repair::kReceived, QStringLiteral("Pasar a en reparación")},
        {Repair::kDiagnosed, QStringLiteral("Pasar a en reparación")},
        {Repair::kRepairing, QStringLiteral("Pasar a listo para entregar")},
        {Repair::kReady, QString()},
    };
    // Opens a repair in each open status without walking it there, so the card is shown to depend
    // on the status alone.
    for (const auto& [status, label] : cases) {
        sheetOf(addRepair({.status = status, .customerPhone = QStringLiteral("9876-5432")}));
        ASSERT_NE(card(), nullptr);
        // A missing button is turned into an empty string, which is what the ready row expects.
        EXPECT_EQ(card()->advanceButton() ? card()->advanceButton()->text() : QString(), label);
        EXPECT_EQ(card()->notifyButton() != nullptr, status == Repair::kReady);
        // Delivery is offered from the first status on, not only once the repair is ready.
        EXPECT_TRUE(card()->deliverButton()->isVisible());
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
    // No usable phone, no WhatsApp.
    sheetOf(addRepair({.status = Repair::kReady}));
    EXPECT_EQ(card()->notifyButton(), nullptr);
}

// Confirms three dialogs with only spaces in the required text. Blank counts as empty, and none of
// them may leave a row or a log entry.
TEST_F(RepairActionsTest, EmptyAnswersWriteNothing) {
    const qint64 id = owing();
    sheetOf(id);
    const qsizetype events = eventTexts().size();
    // The amounts are valid, so only the blank diagnosis can stop the write. Labour staying at 450
    // instead of 900 proves that they were not saved on their own.
    diagnoseWith(QStringLiteral("   "), QStringLiteral("800"), QStringLiteral("900"));
    clickAndAnswer(detail->loosePartButton(), [](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<RepairLoosePartDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        retype(dialog->nameField(), QStringLiteral("  "));
        // With a price given, the blank name is the only reason left for refusing the part.
        retype(dialog->priceField(), QStringLiteral("20"));
        confirm(overlay);
    });
    clickAndAnswer(detail->noteButton(), [](AppModalOverlay* overlay) {
        QTest::keyClicks(overlay->findChild<QLineEdit*>(), QStringLiteral("   "));
        confirm(overlay);
    });
    EXPECT_EQ(eventTexts().size(), events);
    EXPECT_EQ(count(QStringLiteral("repair_parts")), 0);
    EXPECT_DOUBLE_EQ(repairRow(id).value(QStringLiteral("labor")).toDouble(), 450);
    // The repair was inserted directly, without the intake dialog, so it has no events to begin
    // with.
    EXPECT_EQ(count(QStringLiteral("repair_events")), 0);
}

TEST_F(RepairActionsTest, ALoosePartWithoutPricesCostsNothingAndANoteEndsTheLog) {
    sheetOf(owing());
    const qsizetype events = eventTexts().size();
    clickAndAnswer(detail->loosePartButton(), [](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<RepairLoosePartDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameField()->placeholderText(),
                  QStringLiteral("Ej. Pantalla de repuesto"));
        retype(dialog->nameField(), QStringLiteral("  Cable flex "));
        confirm(overlay);
    });
    // The part is read with first() below, so its row must have been written by then.
    ASSERT_TRUE(waitForEvents(events + 1));
    const Row part =
        company.db().rawQuery(QStringLiteral("SELECT * FROM repair_parts"), {}).first();
    // The spaces typed around the name are trimmed before it is stored.
    EXPECT_EQ(part.value(QStringLiteral("name")).toString(), QStringLiteral("Cable flex"));
    EXPECT_DOUBLE_EQ(part.value(QStringLiteral("cost")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(part.value(QStringLiteral("price")).toDouble(), 0);
    // A part bought loose is not marked as taken from stock.
    EXPECT_EQ(part.value(QStringLiteral("taken")).toInt(), 0);
    // Enter in the field confirms the note.
    clickAndAnswer(detail->noteButton(), [](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("  Llega el martes "));
        // No confirm() here: if Enter did not accept the dialog, the wait for the second event
        // would fail.
        QTest::keyClick(field, Qt::Key_Return);
    });
    ASSERT_TRUE(waitForEvents(events + 2));
    EXPECT_EQ(eventTexts().last(), QStringLiteral("Llega el martes"));
}

TEST_F(RepairActionsTest, APriceChangeAndACreditDeliveryNeedTheTillsRights) {
    struct Case {
        // An empty string is a cashier without any rights.
        QString who;  // "admin", or a cashier's rights
        // "price" changes the catalogue price and "list" keeps it; "credit" pays less than is owed
        // and "full" pays it all; "refund" closes the repair and returns the advance.
        QString act;  // "price", "list", "credit", "full", "refund"
        bool goes;
    };
    const QList<Case> cases = {
        {QStringLiteral(""), QStringLiteral("price"), false},
        {QStringLiteral("edit_price"), QStringLiteral("price"), true},
        {QStringLiteral("admin"), QStringLiteral("price"), true},
        {QStringLiteral(""), QStringLiteral("list"), true},
        {QStringLiteral(""), QStringLiteral("credit"), false},
        {QStringLiteral("sell_credit"), QStringLiteral("credit"), true},
        {QStringLiteral("admin"), QStringLiteral("credit"), true},
        {QStringLiteral(""), QStringLiteral("full"), true},
        {QStringLiteral(""), QStringLiteral("refund"), true},
    };
    addProduct(QStringLiteral("PAN-1"), QStringLiteral("Pantalla A12"), 75, 10);
    for (const Case& c : cases) {
        const std::string name = QString(c.who + u'/' + c.act).toStdString();
        // Ends the session of the previous row, so no rights carry over into this one.
        AuthService::instance().logout();
        if (c.who == QStringLiteral("admin"))
            signInAdmin();
        else
            signInCashier(c.who.isEmpty() ? QStringList() : QStringList{c.who});
        const qint64 id = owing();
        sheetOf(id);
        // Parts and sales of earlier rows remain, so both counts serve as baselines.
        const qint64 parts = count(QStringLiteral("repair_parts"));
        const qint64 sales = count(QStringLiteral("sales"));
        // Stays empty for "refund", which no row expects to be refused.
        QString refusal;
        if (c.act == QStringLiteral("price") || c.act == QStringLiteral("list")) {
            // Typing 60 over the listed 75 is what calls for the right. A null price keeps the
            // listed one, which a cashier without rights may add.
            pickPart(detail->catalogPartButton(), QStringLiteral("PAN-1"), QStringLiteral("1"),
                     c.act == QStringLiteral("price") ? QStringLiteral("60") : QString());
            refusal = PermissionRefusal::of(QStringLiteral("edit_price"));
            EXPECT_EQ(count(QStringLiteral("repair_parts")) - parts, c.goes ? 1 : 0) << name;
        } else if (c.act == QStringLiteral("refund")) {
            // The proposed refund is left as it is, and the closing must succeed without any
            // special right.
            closeWith(card()->unclaimedButton(), {}, std::nullopt);
            ASSERT_TRUE(waitUntil([this] { return detail->repair()->isClosed(); })) << name;
        } else {
            // 200 of the 350 owed leaves 150 on credit. The null text of the "full" row keeps the
            // proposed amount and settles everything.
            deliverWith(c.act == QStringLiteral("credit") ? QStringLiteral("200") : QString(), {});
            refusal = PermissionRefusal::of(QStringLiteral("sell_credit"));
            EXPECT_EQ(count(QStringLiteral("sales")) - sales, c.goes ? 1 : 0) << name;
        }
        if (!c.goes) {
            EXPECT_TRUE(toastSays(refusal)) << name;
            EXPECT_NE(card(), nullptr) << name;
        }
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
    // Three rows added a part: two with a changed price and one at list price. The refused attempt
    // took no stock, so 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("PAN-1")), 7);
}

// Also covers the parameterised test further down, because gtest expands the instances only after
// all tests are registered.
INSTANTIATE_ON_BOTH_EXECUTORS(RepairActionsOnBoth);

// Every action reloads the sheet: one read per record kind, none per part or event.
TEST_P(RepairActionsOnBoth, OneReloadReadsEachKindOfRecordOnce) {
    // The delivered repair needs one read more, for its sale.
    const QList<std::pair<QString, qsizetype>> cases = {
        {Repair::kRepairing, 6},
        {Repair::kDelivered, 7},
    };
    for (const auto& [status, expected] : cases) {
        const qint64 id = addRepair({.status = status, .labor = 300});
        // A delivered repair's balance asks its sale what was paid.
        if (status == Repair::kDelivered)
            company.db().execute(QStringLiteral("UPDATE repairs SET sale_id = 99 WHERE id = ?"),
                                 {id});
        // Five parts make a read per part visible: it would push the count well past the expected
        // one.
        for (int i = 0; i < 5; ++i)
            company.db().insert(QStringLiteral("repair_parts"),
                                {{QStringLiteral("repair_id"), id},
                                 {QStringLiteral("name"), QStringLiteral("Tornillo")},
                                 {QStringLiteral("qty"), 1},
                                 {QStringLiteral("price"), 10}});
        // Wraps the database and notes the statements that pass through it.
        RecordingExec recording(company.db());
        // Calls the loader directly, without a page, so no other widget's reads are counted.
        const RepairDetailPage::Loaded loaded = RepairDetailPage::read(recording, id);
        EXPECT_EQ(loaded.parts.size(), 5);
        QStringList statements;
        for (const RecordingExec::Read& read : recording.reads)
            statements << read.sql;
        // On failure the recorded statements are printed, which shows the read that was added or
        // lost.
        EXPECT_EQ(recording.reads.size(), expected)
            << status.toStdString() << ": " << statements.join(u'\n').toStdString();
    }
}

// Opens dialogs from a repair that has an unlock code and searches their labels and field contents
// for it. It then confirms the WhatsApp message and searches the link as well.
TEST_F(RepairActionsTest, TheUnlockCodeStaysOutOfEveryDialogAndTheWhatsAppText) {
    const QString code = QStringLiteral("918273");
    const qint64 id = addRepair({.status = Repair::kReady,
                                 .customerPhone = QStringLiteral("9876-5432"),
                                 .unlockCode = code,
                                 .labor = 300,
                                 .deposit = 100});
    sheetOf(id);
    // Functions instead of stored buttons, so each button is looked up just before its click.
    const QList<std::function<QAbstractButton*()>> openers = {
        [this] { return card()->diagnoseButton(); },   [this] { return card()->deliverButton(); },
        [this] { return card()->unrepairedButton(); }, [this] { return card()->notifyButton(); },
        [this] { return detail->loosePartButton(); },  [this] { return detail->noteButton(); },
    };
    for (const auto& opener : openers) {
        QString texts;
        clickAndAnswer(opener(), [&](AppModalOverlay* overlay) {
            texts = visibleTexts(overlay);
            // Collects field contents separately, so a code placed in an editable field is found
            // too.
            for (const QLineEdit* field : overlay->findChildren<QLineEdit*>())
                texts += field->text();
            for (const QPlainTextEdit* field : overlay->findChildren<QPlainTextEdit*>())
                texts += field->toPlainText();
            // Rejecting writes nothing, so the repair is still open for the next dialog.
            overlay->reject();
        });
        // Without this, a dialog whose texts could not be read would pass the check below.
        EXPECT_FALSE(texts.isEmpty());
        EXPECT_FALSE(texts.contains(code)) << texts.toStdString();
    }
    clickAndAnswer(card()->notifyButton(), [](AppModalOverlay* overlay) { confirm(overlay); });
    ASSERT_TRUE(waitUntil([this] { return links.size() == 1; }));
    // Decoded so that the code is searched for in the plain message text.
    EXPECT_FALSE(QUrl::fromPercentEncoding(links.first().toEncoded()).contains(code));
}
