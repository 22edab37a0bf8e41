/*
 * Builds the day, period and time pickers by placing a Qt calendar or time editor inside an
 * AppDialog and returning what was chosen. Both calendar pickers start from spanishCalendar(),
 * which limits the range, adds the year arrows and mutes days that cannot be chosen, again on
 * every page change. The period picker adds its own state on top: the current range and whether
 * the next tap ends it, repainted after each tap.
 */
#include "ui/shared/dialogs/app_pickers.h"

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kChoose = QStringLiteral("Elegir");
// The calendar's header row and its six weeks, each tall enough for a finger.
constexpr int kCalendarRows = 7;
constexpr int kCalendarRowHeight = 32;

// The kit's style paints every day alike, so a day that cannot be chosen
// looked like a calendar that does not answer: those of the page shown are
// muted.
void muteDaysOutsideRange(QCalendarWidget* calendar) {
    QTextCharFormat muted;
    muted.setForeground(AppTheme::color(AppColorRole::muted));
    // For March 2025 the loop runs from 22 February through 14 April, which covers the
    // neighbouring days the grid can show. Only days outside the calendar's limits get the muted
    // format; the rest keep what they have.
    const QDate firstOfPage(calendar->yearShown(), calendar->monthShown(), 1);
    // The grid shows up to a week of the months before and after.
    for (QDate day = firstOfPage.addDays(-7); day < firstOfPage.addMonths(1).addDays(14);
         day = day.addDays(1))
        if (day < calendar->minimumDate() || day > calendar->maximumDate())
            calendar->setDateTextFormat(day, muted);
}

// A day years away (a CAI's limit date) is a tap per year, not per month:
// the arrows at both ends of the month's bar move the chosen day by a year.
void addYearJumps(QCalendarWidget* calendar, QWidget* navigation) {
    // The bar is an inner widget of Qt's calendar, found by name. If it is not there or has no box
    // layout, the calendar simply goes without year arrows.
    auto* bar = navigation ? qobject_cast<QBoxLayout*>(navigation->layout()) : nullptr;
    if (!bar)
        return;
    const auto jump = [calendar, navigation](int years, const QString& icon, const QString& tip) {
        auto* button = new QToolButton(navigation);
        button->setObjectName(years < 0 ? QStringLiteral("yearBack")
                                        : QStringLiteral("yearForward"));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        AppTheme::follow(button, [button, icon] {
            button->setIcon(AppIcon::icon(icon, AppTheme::colors().text, 20));
        });
        // The jump stops at the limits: with a last day of 30 June 2026, going forward from 15
        // September 2025 selects 30 June 2026. A 29 February lands on the 28th when the target
        // year has none.
        QObject::connect(button, &QToolButton::clicked, calendar, [calendar, years] {
            calendar->setSelectedDate(std::clamp(calendar->selectedDate().addYears(years),
                                                 calendar->minimumDate(), calendar->maximumDate()));
        });
        return button;
    };
    bar->insertWidget(
        0, jump(-1, QStringLiteral("keyboard_double_arrow_left"), QStringLiteral("Un año antes")));
    bar->addWidget(
        jump(+1, QStringLiteral("keyboard_double_arrow_right"), QStringLiteral("Un año después")));
}

QCalendarWidget* spanishCalendar(const QDate& start, const QDate& first, const QDate& last) {
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(appSpanishLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setDateRange(first, last);
    // A start outside the limits opens on the nearest allowed day. std::clamp needs ordered
    // bounds, so `first` must not come after `last`.
    calendar->setSelectedDate(std::clamp(start, first, last));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Its own size hint leaves the rows less height than the kit's table
    // style gives them, which cut the last week.
    QWidget* navigation =
        calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    // Seven rows of 32 plus 4 make 228 pixels, to which the height of the month bar is added when
    // it is found.
    calendar->setMinimumHeight((navigation ? navigation->sizeHint().height() : 0) +
                               kCalendarRows * kCalendarRowHeight + 4);
    addYearJumps(calendar, navigation);
    // The page already open sends no change signal, so it is muted here directly; later pages are
    // handled by the connection below.
    muteDaysOutsideRange(calendar);
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar] { muteDaysOutsideRange(calendar); });
    // The arrow keys and Enter work at once, without a click on a day first.
    QTimer::singleShot(0, calendar, [calendar] { calendar->setFocus(Qt::OtherFocusReason); });
    return calendar;
}

QString rangeText(const QDate& from, const QDate& to) {
    const QLocale spanish = appSpanishLocale();
    // The quoted 'de' is literal text, so a period reads "Del 3 de marzo 2025 al 9 de marzo 2025".
    const QString format = QStringLiteral("d 'de' MMMM yyyy");
    return QStringLiteral("Del ") + spanish.toString(from, format) + QStringLiteral(" al ") +
           spanish.toString(to, format);
}

}  // namespace

QLocale appSpanishLocale() {
    return QLocale(QLocale::Spanish, QLocale::Honduras);
}

std::optional<QDate> pickDate(QWidget* context, const QDate& start, const QDate& first,
                              const QDate& last, const QString& help, const QString& title) {
    QCalendarWidget* calendar = spanishCalendar(start, first, last);
    AppDialog dialog(context, QStringLiteral("event"), title, help, calendar, 380);
    dialog.setAction(kChoose, QStringLiteral("check"),
                     [&] { dialog.closeWith(calendar->selectedDate()); });
    // Enter or a double click on a day answers at once, without the button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog,
                     [&dialog](QDate day) { dialog.closeWith(day); });
    return answerOf<QDate>(dialog);
}

std::optional<std::pair<QDate, QDate>> pickDateRange(QWidget* context, const QDate& from,
                                                     const QDate& to, const QDate& first,
                                                     const QDate& last) {
    auto* body = new QWidget;
    auto* layout = columnLayout(body, 10);
    QCalendarWidget* calendar = spanishCalendar(from, first, last);
    auto* shown = new AppLabel(rangeText(from, to), {14, 600});
    shown->setObjectName(QStringLiteral("rangeText"));
    shown->setKeepsEveryLine(true);
    layout->addWidget(calendar);
    layout->addWidget(shown);

    // These locals are shared by reference with the lambdas below, which works because the
    // function stays in run() for as long as taps can arrive.
    std::pair<QDate, QDate> range{from, to};
    bool endsNext = false;
    const auto paint = [&] {
        // A null date clears every day's format, the muted ones included. That is why muting has
        // to be repeated after the period is tinted, and why it comes last: a day outside the
        // limits ends up muted even inside the period.
        calendar->setDateTextFormat(QDate(), QTextCharFormat());
        QTextCharFormat inside;
        inside.setBackground(AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.18));
        for (QDate d = range.first; d <= range.second; d = d.addDays(1))
            calendar->setDateTextFormat(d, inside);
        muteDaysOutsideRange(calendar);
        shown->setText(rangeText(range.first, range.second));
    };
    // This signal comes from mouse clicks on a day. Arrow keys and year jumps move the selected
    // day but leave the period as it is.
    QObject::connect(calendar, &QCalendarWidget::clicked, body, [&](QDate day) {
        // Tapping 10 and then 15 gives 10 to 15. A further tap on 12 starts over with 12 to 12; a
        // tap on 8 after that is before the start, so it begins again at 8, and a second tap on 8
        // closes a one-day period.
        if (endsNext && day >= range.first) {
            range.second = day;
            endsNext = false;
        } else {
            range = {day, day};
            endsNext = true;
        }
        paint();
    });
    paint();
    AppDialog dialog(context, QStringLiteral("date_range"), QStringLiteral("Elegí el período"),
                     QStringLiteral("Tocá el primer día y después el último."), body, 400);
    bool picked = false;
    dialog.setAction(kChoose, QStringLiteral("check"), [&] {
        picked = true;
        dialog.closeWith(true);
    });
    // An accepted dialog is not enough: the choose button's own handler must have run. Without any
    // tap the period passed in is returned, and after a single tap it is that one day.
    if (!dialog.run() || !picked)
        return std::nullopt;
    return range;
}

std::optional<QTime> pickTime(QWidget* context, const QTime& start, const QString& help) {
    // Seconds are dropped because the display format hides them, yet they would come back in the
    // answer: 14:35:50 opens as 2:35 pm and returns 14:35:00.
    auto* edit = new QTimeEdit(QTime(start.hour(), start.minute()));
    edit->setLocale(appSpanishLocale());
    edit->setDisplayFormat(QStringLiteral("h:mm ap"));
    edit->setMinimumHeight(44);
    AppDialog dialog(context, QStringLiteral("schedule"), QStringLiteral("Elegí la hora"), help,
                     edit, 340);
    dialog.setAction(kChoose, QStringLiteral("check"), [&] { dialog.closeWith(edit->time()); });
    return answerOf<QTime>(dialog);
}
