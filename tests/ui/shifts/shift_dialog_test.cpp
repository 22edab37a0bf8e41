/*
 * Checks how the shift dialog turns a day, an entry time and an optional exit time into a shift.
 * The hours are tested on a bare dialog body through its setters; the other tests run the whole
 * modal dialog and press its buttons. ShiftDialog::ask does not return until the dialog closes, so
 * the steps to perform are registered beforehand with whenDialogOpens. The current time and the
 * signed-in user are passed in, which keeps the results independent of the computer's clock.
 */
#include "ui/shifts/shift_dialog.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

const QDate kMonday(2026, 3, 9);
const QDateTime kNow(kMonday, QTime(12, 0));

// No end time is set, which is what makes a shift open. Its user, 3, differs from the signed-in
// user, 1, so a dialog that replaced the owner would be noticed.
Shift openShift() {
    Shift s;
    s.id = 7;
    s.userId = 3;
    s.userName = "Ana";
    s.startedAt = QDateTime(kMonday, QTime(9, 0));
    s.note = "nada";
    return s;
}

QString boxText(ShiftDialog* body) {
    return body->findChild<AppNoticeBox*>("hoursBox")->textLabel()->text();
}

// Runs the dialog with `act` on its body; what it returned.
std::optional<Shift> runDialog(const std::optional<Shift>& shift,
                               const std::function<void(AppModalOverlay*, ShiftDialog*)>& act) {
    auto* host = showHost(new QWidget, 900, 700);
    // Registered before ask because that call blocks. The action must close the dialog, by a
    // button for instance, or ask would not come back.
    whenDialogOpens(
        [&](AppModalOverlay* dialog) { act(dialog, dialog->findChild<ShiftDialog*>()); });
    const std::optional<Shift> made = ShiftDialog::ask(host, shift, 1, "Admin", kNow);
    delete host;
    return made;
}

}  // namespace

TEST(ShiftDialog, TimesAndTheirHours) {
    struct Case {
        QTime entrada;
        QTime salida;
        QString text;
        QDateTime fin;
    };
    // An exit that is not later than the entry falls on the next day: 22:00 to 6:00 is 2 + 6 = 8
    // h. Equal times count as a full 24 h, not as zero, and 8:00 to 12:45 stays on the same day.
    for (const Case& c :
         {Case{QTime(22, 0), QTime(6, 0), "Son 8 h · sale al día siguiente",
               QDateTime(kMonday.addDays(1), QTime(6, 0))},
          Case{QTime(8, 0), QTime(8, 0), "Son 24 h · sale al día siguiente",
               QDateTime(kMonday.addDays(1), QTime(8, 0))},
          Case{QTime(8, 0), QTime(12, 45), "Son 4 h 45 min", QDateTime(kMonday, QTime(12, 45))}}) {
        ShiftDialog body(std::nullopt, 1, "Admin", kNow);
        body.setDia(kMonday);
        body.setEntrada(c.entrada);
        body.setSalida(c.salida);
        EXPECT_EQ(boxText(&body), c.text) << c.text.toStdString();
        EXPECT_EQ(body.result().endedAt, c.fin) << c.text.toStdString();
    }
}

TEST(ShiftDialog, AnOpenShiftStaysOpenUntilAnExitIsPicked) {
    TempCompany company;
    const std::optional<Shift> made =
        runDialog(openShift(), [](AppModalOverlay* dialog, ShiftDialog* body) {
            EXPECT_EQ(body->salidaButton()->text(), "Sin salida");
            EXPECT_EQ(boxText(body), "Queda abierto: todavía no suma horas.");
            EXPECT_FALSE(body->abiertoButton()->isVisibleTo(body));
            // The picker is a second modal dialog on top of the first, so its steps too are
            // registered before the click that opens it.
            whenDialogOpens([](AppModalOverlay* picker) {
                picker->findChild<QTimeEdit*>()->setTime(QTime(17, 30));
                buttonWithText(picker, "Elegir")->click();
            });
            body->salidaButton()->click();
            // From the 9:00 entry to the picked 17:30 is 8 h 30 min.
            EXPECT_EQ(boxText(body), "Son 8 h 30 min");
            EXPECT_TRUE(body->abiertoButton()->isVisibleTo(body));
            // Takes the picked exit away again, so the saved shift must have no end although one
            // was chosen on the way.
            body->abiertoButton()->click();
            EXPECT_EQ(boxText(body), "Queda abierto: todavía no suma horas.");
            body->notaField()->setText("   ");
            buttonWithText(dialog, "Guardar")->click();
        });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->id, 7);
    EXPECT_EQ(made->userId, 3);
    EXPECT_EQ(made->userName, "Ana");
    EXPECT_FALSE(made->endedAt);
    EXPECT_EQ(made->note, "") << "a note of spaces saves empty";
    // The dialog was given "Admin" as the signed-in user but leaves the editor blank in the shift
    // it returns.
    EXPECT_TRUE(made->editedBy.isEmpty());
}

TEST(ShiftDialog, ANewDayMovesBothTimes) {
    TempCompany company;
    Shift closed = openShift();
    closed.endedAt = QDateTime(kMonday, QTime(17, 0));
    // Moving the day from the 9th to the 12th must shift start and end alike while keeping 9:00
    // and 17:00; moving the start alone would leave an end before it.
    const std::optional<Shift> made =
        runDialog(closed, [](AppModalOverlay* dialog, ShiftDialog* body) {
            EXPECT_EQ(body->diaButton()->text(), "lunes 9 de marzo");
            whenDialogOpens([](AppModalOverlay* picker) {
                picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 3, 12));
                buttonWithText(picker, "Elegir")->click();
            });
            body->diaButton()->click();
            EXPECT_EQ(body->diaButton()->text(), "jueves 12 de marzo");
            buttonWithText(dialog, "Guardar")->click();
        });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->startedAt, QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
    EXPECT_EQ(made->endedAt, QDateTime(QDate(2026, 3, 12), QTime(17, 0)));
    EXPECT_EQ(made->note, "nada");
}

TEST(ShiftDialog, AddingBelongsToTheSignedInUserAndCancelReturnsNothing) {
    TempCompany company;
    const std::optional<Shift> added = runDialog(
        std::nullopt,
        [](AppModalOverlay* dialog, ShiftDialog*) { buttonWithText(dialog, "Guardar")->click(); });
    ASSERT_TRUE(added);
    // A new shift has no id yet, starts at the time passed in and is open until an exit is picked.
    EXPECT_FALSE(added->id);
    EXPECT_EQ(added->userId, 1);
    EXPECT_EQ(added->userName, "Admin");
    EXPECT_EQ(added->startedAt, kNow);
    EXPECT_FALSE(added->endedAt);

    // Cancelling gives no value at all, not the unchanged shift, so a caller can tell it from a
    // save.
    EXPECT_FALSE(runDialog(openShift(), [](AppModalOverlay* dialog, ShiftDialog*) {
        buttonWithText(dialog, "Cancelar")->click();
    }));
}
