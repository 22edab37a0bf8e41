/*
 * Drives the date, range and time pickers as a user would, from inside their dialogs. A picker
 * returns its value once its dialog closes, so each test first registers with whenDialogOpens what
 * to do in the dialog and then calls the picker. Rejecting the dialog yields an empty result.
 */
#include "ui/shared/dialogs/app_pickers.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_label.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

const QDate kFirst(2020, 1, 1);
const QDate kLast(2100, 1, 1);

// Setting the selected date does not emit clicked, so the signal is sent by hand after the
// selection, to stand in for a mouse press on that day.
void tapDay(QCalendarWidget* calendar, const QDate& day) {
    calendar->setSelectedDate(day);
    Q_EMIT calendar->clicked(day);
}

}  // namespace

TEST(AppPickers, TheRangeTakesAFirstAndALastTap) {
    QWidget* host = showHost(new QWidget, 900, 700);
    QString shown;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        // Nothing of the 9 to 12 March passed in survives the taps: the 2nd becomes the start and
        // the 8th the end.
        tapDay(calendar, QDate(2026, 3, 20));
        tapDay(calendar, QDate(2026, 3, 2));  // before the start: begins again
        tapDay(calendar, QDate(2026, 3, 8));
        // Read before the click, since choosing closes the dialog.
        shown = dialog->findChild<AppLabel*>("rangeText")->text();
        buttonWithText(dialog, "Elegir")->click();
    });
    const auto range = pickDateRange(host, QDate(2026, 3, 9), QDate(2026, 3, 12), kFirst, kLast);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, QDate(2026, 3, 2));
    EXPECT_EQ(range->second, QDate(2026, 3, 8));
    EXPECT_EQ(shown, "Del 2 de marzo 2026 al 8 de marzo 2026");
    delete host;
    closeAllWindows();
}

TEST(AppPickers, CancelChoosesNothingAndLimitsHold) {
    QWidget* host = showHost(new QWidget, 900, 700);
    whenDialogOpens([](AppModalOverlay* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->maximumDate(), QDate(2026, 3, 11));
        // Asking for the 12th leaves the 11th selected, the last day allowed.
        calendar->setSelectedDate(QDate(2026, 3, 12));
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 11)) << "no day after the last";
        dialog->reject();
    });
    EXPECT_FALSE(pickDate(host, QDate(2026, 3, 10), kFirst, QDate(2026, 3, 11)));
    whenDialogOpens([](AppModalOverlay* dialog) {
        auto* edit = dialog->findChild<QTimeEdit*>();
        // The 45 seconds passed in are dropped, so the editor holds 6:30:00.
        EXPECT_EQ(edit->time(), QTime(6, 30));
        dialog->reject();
    });
    EXPECT_FALSE(pickTime(host, QTime(6, 30, 45)));
    delete host;
    closeAllWindows();
}

// March 2026 starts on a Sunday: with weeks from Monday it takes six rows.
TEST(AppPickers, TheCalendarShowsEveryWeekAtEverySize) {
    forEachGalleryShot([](const QString& suffix, QSize size) {
        QWidget* host = showHost(new QWidget, size.width(), size.height());
        for (const bool range : {false, true}) {
            whenDialogOpens([&](AppModalOverlay* dialog) {
                // Row positions mean nothing until pending layouts are done.
                settleLayouts();
                // The calendar draws its weeks in an inner table. The bottom edge of the last row,
                // its top plus its height, may not pass the bottom of the viewport.
                const auto* view = dialog->findChild<QCalendarWidget*>()->findChild<QTableView*>();
                const int last = view->model()->rowCount() - 1;
                EXPECT_LE(view->rowViewportPosition(last) + view->rowHeight(last),
                          view->viewport()->height())
                    << "the last week is cut at " << size.width() << "x" << size.height();
                expectFitsAndSave(dialog, galleryDir() + (range ? "/date-range-" : "/date-") +
                                              suffix);
                dialog->reject();
            });
            // Either call stays in its dialog until the handler above rejects it, so the next
            // round starts with the dialog closed.
            if (range)
                pickDateRange(host, QDate(2026, 3, 9), QDate(2026, 3, 12), kFirst, kLast);
            else
                pickDate(host, QDate(2026, 3, 10), kFirst, kLast);
        }
        delete host;
        closeAllWindows();
    });
}
