/*
 * Checks the texts, dialogs and stored results of orders that are held without being paid. Plain
 * text and age functions are tested on hand-built orders. The other tests go through the page's
 * session, which opens the hold or list dialog, and then read the outcome from the repository and
 * the cart. A handler for a dialog has to be registered before the call that opens it, because the
 * assertions right after that call rely on the handler having done its clicks.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "core/date_time_text.h"
#include "core/module_notifiers.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "data/sales/table_repository.h"
#include "data/settings/print_settings.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"
#include "platform/cups_spooler.h"
#include "printing/printer_service.h"
#include "support/held_order_helpers.h"
#include "support/ui_helpers.h"
#include "ui/pos/held_orders_dialog.h"
#include "ui/pos/hold_order_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_tappable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(PosHeldOrders, AgesReadInMinutesThenHoursAndTurnLateAfter45) {
    // The cases sit on both sides of the limits: 45 is still on time and 46 is late, and 59 reads
    // in minutes while 60 reads "1 h". Hours are cut, not rounded, so 119 is still "1 h".
    const struct {
        qint64 minutes;
        const char* text;
        bool late;
    } cases[] = {{0, "0 min", false},  {45, "45 min", false}, {46, "46 min", true},
                 {59, "59 min", true}, {60, "1 h", true},     {119, "1 h", true},
                 {120, "2 h", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(HeldOrdersDialog::ageText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
        EXPECT_EQ(HeldOrdersDialog::isLate(c.minutes), c.late) << c.minutes;
    }
    HeldOrder order;
    // One item of 2 units at 50 makes L 100. The detail counts items, so it says "1 línea" despite
    // the two units, and without a user name the last part is left out.
    order.items = {HeldItem{}};
    order.items.first().qty = 2;
    order.items.first().price = 50;
    EXPECT_EQ(HeldOrdersDialog::detailOf(order, 59), QStringLiteral("1 línea  ·  hace 59 min"));
    order.userName = QStringLiteral("Ana");
    // The copy brings the order to 2 × 100 = L 200, so the subtitle reads 200 for one order and
    // 400 when the same order is passed twice.
    order.items.append(order.items.first());
    EXPECT_EQ(HeldOrdersDialog::detailOf(order, 61),
              QStringLiteral("2 líneas  ·  hace 1 h  ·  Ana"));
    EXPECT_EQ(HeldOrdersDialog::subtitleOf({order}),
              QStringLiteral("1 pedido sin cobrar · L 200.00 en la calle"));
    EXPECT_EQ(HeldOrdersDialog::subtitleOf({order, order}),
              QStringLiteral("2 pedidos sin cobrar · L 400.00 en la calle"));
    // Two half pounds at L 12.25 are L 6.13 each, as the sale charges them.
    for (HeldItem& item : order.items) {
        item.qty = 0.5;
        item.price = 12.25;
    }
    // 0.5 × 12.25 is 6.125, rounded to 6.13 on each line before adding, which gives 12.26.
    // Rounding after the sum would give 12.25.
    EXPECT_DOUBLE_EQ(order.total(), 12.26);
    EXPECT_EQ(HeldOrdersDialog::subtitleOf({order}),
              QStringLiteral("1 pedido sin cobrar · L 12.26 en la calle"));
}

TEST(PosHeldOrdersUi, TheHoldDialogTakesANameANoteAndTheTicketToggle) {
    SellingFixture f;
    const Printers printers(QStringLiteral("Cocina"), {});
    const StandInLp lp;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    PosScreen* screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(coffee), false);

    // Cancelled: nothing saved.
    whenDialogOpens([](AppModalOverlay* overlay) {
        // The cast is unchecked, so it depends on hold() opening the hold dialog and no other
        // overlay first.
        auto* dialog = static_cast<HoldOrderDialog*>(overlay);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    screen->session().held().hold();
    EXPECT_EQ(HeldOrderRepository().count(), 0);

    // The cancelled dialog left the cart line in place, so the second hold() works on the same
    // order. With nothing held yet, the suggested name is "Mesa 1".
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<HoldOrderDialog*>(overlay);
        EXPECT_TRUE(dialog->nameField()->hasFocus());
        EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Mesa 1"));
        EXPECT_TRUE(dialog->sendTicket()) << "a kitchen printer is set";
        QTest::mouseClick(dialog->ticketTile(), Qt::LeftButton);
        EXPECT_FALSE(dialog->sendTicket());
        QTest::keyClicks(dialog->noteField(), QStringLiteral("sin hielo"));
        // Selecting the suggested name first makes the typed "Juan" replace it instead of being
        // added to it. Return in the name field then confirms the dialog.
        dialog->nameField()->selectAll();
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Juan"));
        QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    });
    screen->session().held().hold();
    // An ASSERT, because the next line takes the first element of a list that would otherwise be
    // empty.
    ASSERT_EQ(HeldOrderRepository().count(), 1);
    const HeldOrder saved = HeldOrderRepository().all().first();
    EXPECT_EQ(saved.name, QStringLiteral("Juan"));
    EXPECT_EQ(saved.note, QStringLiteral("sin hielo"));
    // Leaves time for a print job that might arrive late, so the empty job list means that none
    // was sent and not that it was read too early.
    QTest::qWait(50);
    EXPECT_TRUE(lp.jobs().isEmpty()) << "the toggle was turned off";
    EXPECT_EQ(newestToast(), kGuardado.arg(QStringLiteral("Juan")));
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    closeAllWindows();
}

TEST(PosHeldOrdersUi, TheListDeletesAfterAskingAndResumesATappedOrder) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 8, 10, QStringLiteral("Pan"));
    // The id is kept to prove later that "Mesa 1" itself was deleted, since a count of one would
    // not tell which order went.
    const qint64 first = holdDirectly(coffee, QStringLiteral("Mesa 1"));
    holdDirectly(bread, QStringLiteral("Mesa 2"));
    PosScreen* screen = shownScreen({1366, 768});
    ASSERT_EQ(screen->session().held().count(), 2);

    // Handlers are nested in the order the dialogs appear: the outer one runs in the list, and
    // registers one for the question before each click on delete.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* list = static_cast<HeldOrdersDialog*>(overlay);
        ASSERT_EQ(list->deleteActions().size(), 2);
        // Asked and declined: the list stays open.
        whenDialogOpens(
            [](AppModalOverlay* confirm) {
                // The message body is rich text: its quotes come as entities.
                EXPECT_TRUE(labelsOf(confirm).join(u'|').contains(QStringLiteral(
                    "¿Anular el pedido &quot;Mesa 1&quot;? No se cobró nada, solo se "
                    "borra lo anotado.")))
                    << labelsOf(confirm).join(u'|').toStdString();
                QTest::keyClick(confirm, Qt::Key_Escape);
            },
            list);
        QTest::mouseClick(list->deleteActions().first(), Qt::LeftButton);
        EXPECT_TRUE(list->isVisible());
        whenDialogOpens(
            [](AppModalOverlay* confirm) {
                QTest::mouseClick(static_cast<AppDialog*>(confirm)->actionButton(), Qt::LeftButton);
            },
            list);
        // After the refusal "Mesa 1" is still the first entry, so this is the same action as
        // before, now answered with the confirm button.
        QTest::mouseClick(list->deleteActions().first(), Qt::LeftButton);
    });
    screen->session().held().openList();
    EXPECT_FALSE(HeldOrderRepository().byId(first));
    EXPECT_EQ(screen->session().held().count(), 1);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());

    // A row tapped in the list resumes its order. The one row left is "Mesa 2", so the cart must
    // end up with its single line and the session with its name.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* list = static_cast<HeldOrdersDialog*>(overlay);
        ASSERT_EQ(list->rows().size(), 1);
        QTest::mouseClick(list->rows().first(), Qt::LeftButton);
    });
    screen->session().held().openList();
    ASSERT_EQ(screen->session().cart().lines().size(), 1);
    EXPECT_EQ(screen->session().held().name(), QStringLiteral("Mesa 2"));
    closeAllWindows();
}

TEST(PosHeldOrdersUi, Gallery) {
    SellingFixture f;
    const Printers printers(QStringLiteral("Cocina"), {});
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 8, 10, QStringLiteral("Pan"));
    HeldOrderRepository repo;
    HeldOrderRepository::SaveOptions note;
    note.note =
        QStringLiteral("sin cebolla, la salsa aparte y las tortillas bien tostadas por favor");
    const qint64 late = repo.save({heldLine(coffee, 2), heldLine(bread, 3)},
                                  QStringLiteral("Mesa 4"), QStringLiteral("Ana"), note);
    // Taken as minutes, 52 is past the limit of 45 and so shows a late order, while the 125 used
    // below reads as "2 h".
    ageOrder(f, late, 52);
    TableRepository().sendRound(late);
    const qint64 hours = holdDirectly(bread, QStringLiteral("Familia Hernández, para llevar"));
    ageOrder(f, hours, 125);
    // An order with no name, user or note puts the emptiest possible row beside the long ones.
    repo.save({heldLine(coffee, 1)}, QString(), QString());
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        PosScreen* screen = shownScreen(size);
        screen->session().cart().put(CartLine(coffee), false);
        // Registers the picture without taking it: that happens when the next call opens its
        // dialog. The texts are captured by value because the handler runs after this lambda has
        // returned.
        const auto shoot = [&suffix](const QString& name) {
            whenDialogOpens([name, suffix](AppModalOverlay* overlay) {
                settleLayouts();
                expectFitsAndSave(overlay->window(), galleryDir() + u'/' + name + u'-' + suffix);
                // The dialog has to be closed here, or the call that opened it would not go on to
                // the next picture.
                overlay->close();
            });
        };
        shoot(QStringLiteral("pos-hold-dialog"));
        screen->session().held().hold();
        shoot(QStringLiteral("pos-held-orders"));
        screen->session().held().openList();
        closeAllWindows();
    });
}
