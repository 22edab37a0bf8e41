/*
 * Shows the worked shifts of a period and lets people clock in and out; administrators also add,
 * correct and delete shifts and see what each hour brings in. load reads the repository into
 * mine_, openNow_, shifts_ and productivity_, and rebuild draws the whole page from those members.
 * The actions write through the repository under guarded or removeConfirmed and then call load, so
 * the page is redrawn from stored data and not patched by hand. The administrator check decides
 * both what is read and which controls are built.
 */
#include "ui/shifts/shifts_page.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/shift_hours.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/remove_confirmed.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/list_card.h"
#include "ui/shared/layout/stat_tile_rows.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shifts/shift_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough for "15 h 45 min" in heavy type beside the cell padding.
constexpr double kHoursWidth = 130;
const QString kDay = QStringLiteral("dd/MM/yyyy");
// The ap part makes h a 12-hour value, so 17:05 is written as 5:05 with the afternoon mark.
const QString kTime = QStringLiteral("h:mm ap");
const QString kDayTime = QStringLiteral("dd/MM h:mm ap");

QString spanish(const QDateTime& moment, const QString& format) {
    return appSpanishLocale().toString(moment, format);
}

// Hours since the start, counted in whole minutes.
QString hoursSince(const QDateTime& start, const QDateTime& now) {
    // The integer division cuts off the started minute before turning minutes into hours: 5459
    // seconds are 90 full minutes, hence 1.5 hours.
    return formatHours(static_cast<double>(start.secsTo(now) / 60) / 60.0);
}

// Returns the card and hands its inner column back through layout, which callers pass in as null
// and then fill. The Maximum vertical policy stops a card from growing past its size hint when the
// page has height to spare.
AppBox* card(QVBoxLayout*& layout, const QString& name) {
    auto* box = new ListCard;
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout = box->column();
    return box;
}

// Puts the widgets side by side and gives the spare width to the one at index stretchAt, so
// whatever follows it is pushed to the right end.
QWidget* inRow(const QList<QWidget*>& widgets, int stretchAt) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 12);
    for (int i = 0; i < widgets.size(); ++i)
        layout->addWidget(widgets.at(i), i == stretchAt ? 1 : 0);
    return row;
}

QWidget* nameAndLine(const QString& name, const QString& line, AppInk lineInk) {
    auto* holder = new QWidget;
    auto* layout = columnLayout(holder, 2);
    layout->addWidget(new AppLabel(name, {15, 700}));
    auto* below = new AppLabel(line, {13, 400, lineInk});
    below->setObjectName(QStringLiteral("line"));
    below->setWordWrap(true);
    // The line can be a long sentence, such as the one about a forgotten exit, so it wraps and
    // keeps its full text in a narrow window.
    below->setKeepsEveryLine(true);
    layout->addWidget(below);
    return holder;
}

// A missing amount becomes a dash, which keeps "no rate" apart from a real amount of zero.
QString optionalMoney(const std::optional<double>& amount) {
    return amount ? Money::format(*amount) : QStringLiteral("\u2014");
}

}  // namespace

ShiftsPage::ShiftsPage(QWidget* parent) : CounterPage(kModuleLabel, parent) {
    // The period has to be set before rebuild, because the header prints it. Nothing is read from
    // the repository here; that is left to load.
    std::tie(from_, to_) = weekUpTo(Clock::today());
    rebuild();
}

std::pair<QDate, QDate> ShiftsPage::weekUpTo(const QDate& day) {
    // dayOfWeek counts from Monday as 1, so a Wednesday goes back 3 - 1 = 2 days. On a Monday both
    // ends are the same day.
    return {day.addDays(-(day.dayOfWeek() - 1)), day};
}

bool ShiftsPage::esAdmin() const {
    return AuthService::instance().isAdmin();
}

std::optional<qint64> ShiftsPage::yoId() const {
    return AuthService::instance().currentUserId();
}

QString ShiftsPage::yoNombre() const {
    return AuthService::instance().currentUserName();
}

// Draws twice: once in the loading state, and once more after the read with whatever the members
// then hold.
void ShiftsPage::load() {
    loadingAgain();
    rebuild();
    const QDateTime desde(from_, QTime(0, 0));
    // The last day counts in full, up to its last millisecond. A period of one day therefore runs
    // from 00:00 to 23:59:59.999.
    const QDateTime hasta(to_, QTime(23, 59, 59, 999));
    const bool admin = esAdmin();
    guarded(
        this,
        [&] {
            // Everything is read into locals first and moved into the members only when the last
            // query has returned. If one of them throws, the page keeps its earlier set of data
            // and never mixes old and new lists.
            std::optional<Shift> mine = repo_.openFor(yoId());
            QList<Shift> open = repo_.openNow();
            // An administrator's list is asked for without a user id, anyone else's with the id
            // from yoId.
            QList<Shift> listed = repo_.forRange(desde, hasta, admin ? std::nullopt : yoId());
            // For other users the rows stay empty, which also makes rebuild leave out the
            // productivity table.
            QList<ProductivityRow> rows;
            if (admin)
                rows = repo_.productivity(desde, hasta);
            mine_ = std::move(mine);
            openNow_ = std::move(open);
            shifts_ = std::move(listed);
            productivity_ = std::move(rows);
        },
        QStringLiteral("No se pudieron leer los turnos: "));
    showContent();
    rebuild();
}

void ShiftsPage::pickRange() {
    const std::optional<std::pair<QDate, QDate>> range =
        pickDateRange(this, from_, to_, QDate(2020, 1, 1), QDate(2100, 1, 1));
    if (!range)
        return;
    // Only the period changes here; load reads all the data again for it. A cancelled picker
    // returns earlier and costs no read.
    std::tie(from_, to_) = *range;
    load();
}

void ShiftsPage::marcar() {
    // The page may be gone by the time guarded returns, so this pointer is checked before the
    // toast and the reload touch any member.
    const QPointer<ShiftsPage> alive(this);
    QString message;
    const bool done = guarded(this, [&] {
        // The direction comes from mine_ as last loaded: no open shift means clocking in,
        // otherwise out. The load at the end of this method refreshes it, so the button switches
        // to the opposite action.
        if (!mine_) {
            repo_.clockIn(yoId(), yoNombre(), Clock::now());
            message = QStringLiteral("Entrada marcada");
            return;
        }
        const std::optional<Shift> closed = repo_.clockOut(yoId(), yoNombre(), Clock::now());
        // When clockOut hands back no shift, the message reports zero hours rather than reading an
        // empty optional.
        message = QStringLiteral("Salida marcada · ") + formatHours(closed ? closed->hours() : 0) +
                  QStringLiteral(" trabajadas");
    });
    if (!alive || !done)
        return;
    AppToast::success(this, message);
    load();
}

// Serves both adding and correcting: an empty shift opens a blank dialog and ends in add, a filled
// one ends in fix. The name of the signed-in user goes along with either write. Cancelling the
// dialog, or a failed write, ends the method without a reload or a toast.
void ShiftsPage::editar(const std::optional<Shift>& shift) {
    const QPointer<ShiftsPage> alive(this);
    const std::optional<Shift> made =
        ShiftDialog::ask(this, shift, yoId(), yoNombre(), Clock::now());
    if (!alive || !made)
        return;
    const bool adding = !shift;
    if (!guarded(this, [&] {
            if (adding)
                repo_.add(*made, yoNombre());
            else
                repo_.fix(*made, yoNombre());
        }))
        return;
    load();
    AppToast::success(
        this, adding ? QStringLiteral("Turno agregado") : QStringLiteral("Turno corregido"));
}

void ShiftsPage::borrar(const Shift& shift) {
    // A shift without an id has no stored record to point at, so the question is not even asked.
    if (!shift.id)
        return;
    if (!removeConfirmed(this,
                         QStringLiteral("¿Eliminar el turno de ") + shift.userName +
                             QStringLiteral(" del ") + spanish(shift.startedAt, kDay) +
                             QStringLiteral("?"),
                         [&] { repo_.remove(shift, yoNombre()); }))
        return;
    load();
    AppToast::success(this, QStringLiteral("Turno eliminado"));
}

bool ShiftsPage::narrow() const {
    return availableWidth() < kClockButtonBesideFrom;
}

void ShiftsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This must give the same number as tiles(), which builds three cards for an administrator and
    // two for others. If the two disagreed, each resize would ask for another rebuild.
    const int perRow = availableWidth() <= kOneTileUpTo ? 1 : (esAdmin() ? 3 : 2);
    // A rebuild is needed only when a width limit is crossed; tilesPerRow_ is 0 until tiles have
    // been built once. The zero timer waits until the resize event is over, so widgets are not
    // replaced while they are being laid out. With this as context, the call is dropped if the
    // page is destroyed first.
    if (!loading() && tilesPerRow_ != 0 && (perRow != tilesPerRow_ || narrow() != builtNarrow_))
        QTimer::singleShot(0, this, [this] { rebuild(); });
}

void ShiftsPage::rebuild() {
    // Records which layout the cards below are built for, so that resizeEvent can tell when it no
    // longer fits.
    builtNarrow_ = narrow();
    // Both lists are optional parts of the page. Clearing the pointers first means they are null,
    // not left over from the last build, when the header ends the page or a list has no rows.
    shiftList_ = nullptr;
    productivityList_ = nullptr;
    if (!drawHeader(header()))
        return;
    column()->addWidget(tarjetaMarcar());
    if (!openNow_.isEmpty())
        column()->addWidget(quienEstaAdentro());
    column()->addWidget(tiles());
    if (!productivity_.isEmpty())
        column()->addWidget(tablaRendimiento());
    column()->addWidget(listaTurnos());
    column()->addStretch();
}

QWidget* ShiftsPage::header() {
    // The dates are given a midnight time only because spanish takes a QDateTime; the format
    // prints the day alone.
    const QString period = spanish(QDateTime(from_, QTime(0, 0)), kDay) +
                           QStringLiteral(" \u2014 ") + spanish(QDateTime(to_, QTime(0, 0)), kDay);
    QPushButton* button = appOutlinedButton(
        period, [this] { pickRange(); }, QStringLiteral("date_range"));
    button->setObjectName(QStringLiteral("periodButton"));
    return new AppPageHeader(QStringLiteral("schedule"), QStringLiteral("Turnos"),
                             QStringLiteral("Las horas que trabajó cada quien, y lo que rinde "
                                            "cada una."),
                             {button});
}

// The card of the signed-in user. Text, icon and button all depend on mine_, the same member
// marcar tests, so the button's label matches what a press does. The elapsed time is worked out
// once, when the card is built.
QWidget* ShiftsPage::tarjetaMarcar() {
    QVBoxLayout* layout = nullptr;
    AppBox* box = card(layout, QStringLiteral("clockCard"));
    const QDateTime now = Clock::now();
    QWidget* who =
        mine_ ? nameAndLine(yoNombre(),
                            QStringLiteral("Entraste a las ") + spanish(mine_->startedAt, kTime) +
                                QStringLiteral(" · llevás ") + hoursSince(mine_->startedAt, now),
                            AppColorRole::muted)
              : nameAndLine(yoNombre(), QStringLiteral("No tenés turno abierto"),
                            AppColorRole::muted);
    auto* button = new AppPrimaryButton(
        mine_ ? QStringLiteral("logout") : QStringLiteral("login"),
        mine_ ? QStringLiteral("Marcar salida") : QStringLiteral("Marcar entrada"),
        [this] { marcar(); });
    button->setObjectName(QStringLiteral("clockButton"));
    auto* tile =
        new AppIconTile(mine_ ? QStringLiteral("timer") : QStringLiteral("schedule"),
                        mine_ ? AppInk(AppColorRole::teal) : AppInk(AppColorRole::muted), {});
    // In a narrow window the button gets a line of its own below the name; otherwise it sits at
    // the right end of the row.
    if (narrow()) {
        layout->addWidget(inRow({tile, who}, 1));
        layout->addWidget(button);
    } else {
        layout->addWidget(inRow({tile, who, button}, 1));
    }
    return box;
}

QWidget* ShiftsPage::quienEstaAdentro() {
    QVBoxLayout* layout = nullptr;
    AppBox* box = card(layout, QStringLiteral("insideCard"));
    auto* count =
        new AppPill(QString::number(openNow_.size()), AppColorRole::teal, QStringLiteral("person"));
    layout->addWidget(new AppCardTitle(QStringLiteral("groups"), QStringLiteral("Adentro ahora"),
                                       AppColorRole::teal, {count}));
    const QDateTime now = Clock::now();
    const bool admin = esAdmin();
    for (const Shift& shift : std::as_const(openNow_)) {
        const bool forgotten = shift.looksForgotten(now);
        // Both branches are turned into QString explicitly. Where Qt's string builder is enabled,
        // a sum of three parts and one of four have different types, and the conditional would not
        // compile. A forgotten shift shows its date as well, as the time alone would not tell
        // which day it began.
        const QString line =
            forgotten
                ? QString(QStringLiteral("Abierto desde el ") + spanish(shift.startedAt, kDayTime) +
                          QStringLiteral(" · seguro se le olvidó marcar salida"))
                : QString(QStringLiteral("Desde las ") + spanish(shift.startedAt, kTime) +
                          QStringLiteral(" · ") + hoursSince(shift.startedAt, now));
        QList<QWidget*> parts{
            forgotten ? static_cast<QWidget*>(new AppIconTile(
                            QStringLiteral("warning"), AppColorRole::warning, {22, 20, 6, 0}))
                      : static_cast<QWidget*>(new AppIconTile(QStringLiteral("circle"),
                                                              AppColorRole::teal, {22, 10, 6, 0})),
            nameAndLine(shift.userName, line,
                        forgotten ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::muted))};
        if (admin) {
            QPushButton* fix = appTextButton(QStringLiteral("Corregir"));
            // The shift is captured by value, because the click comes long after this loop and
            // load replaces openNow_.
            connect(fix, &QPushButton::clicked, this, [this, shift] { editar(shift); });
            parts << fix;
        }
        QWidget* row = inRow(parts, 1);
        row->setObjectName(QStringLiteral("inside:") + shift.userName);
        layout->addWidget(row);
    }
    return box;
}

// Sums up the period in two tiles, or three for an administrator. The hours are added up from
// shifts_, while the sales come from the productivity rows; load fills both for the same dates.
QWidget* ShiftsPage::tiles() {
    const bool admin = esAdmin();
    double hours = 0;
    for (const Shift& shift : std::as_const(shifts_))
        hours += shift.hours();
    QList<AppStatCard*> cards{
        new AppStatCard(QStringLiteral("schedule"),
                        admin ? QStringLiteral("Horas del período") : QStringLiteral("Tus horas"),
                        formatHours(hours), QStringLiteral("De los turnos ya cerrados"),
                        AppTheme::colors().navy),
        new AppStatCard(QStringLiteral("fact_check"), QStringLiteral("Turnos marcados"),
                        QString::number(shifts_.size()), QStringLiteral("En el período elegido"),
                        AppColorRole::teal)};
    if (admin) {
        double sold = 0;
        for (const ProductivityRow& row : std::as_const(productivity_))
            sold += row.sold;
        // With 12,000 sold in 40 hours the tile shows 300 per hour. Without any hours it shows a
        // dash and a hint, which also avoids dividing by zero.
        cards << (hours > 0
                      ? new AppStatCard(
                            QStringLiteral("trending_up"), QStringLiteral("Venta por hora"),
                            Money::format(sold / hours),
                            QStringLiteral("Promedio de todo el equipo"), AppColorRole::accent)
                      : new AppStatCard(QStringLiteral("trending_up"),
                                        QStringLiteral("Venta por hora"), QStringLiteral("\u2014"),
                                        QStringLiteral("Falta marcar turnos"),
                                        AppColorRole::accent));
    }
    // The count is stored for resizeEvent, which compares it with what the new width asks for.
    tilesPerRow_ = availableWidth() <= kOneTileUpTo ? 1 : static_cast<int>(cards.size());
    return statTileRows(cards, tilesPerRow_, kGap, QStringLiteral("shiftTiles"),
                        QStringLiteral("tile:"));
}

// Builds the sentence that sets the top seller against the person with the best hourly rate, or
// nothing when there is no contrast to tell. Say Ana sold 5,000 in 10 hours and Luis 8,000 in 20:
// Luis sold more, but Ana makes 500 an hour against his 400.
QString ShiftsPage::insight(const QList<ProductivityRow>& rows) {
    QList<ProductivityRow> rated;
    // People without a rate are dropped, which is what allows both rates to be dereferenced in the
    // sentence below.
    for (const ProductivityRow& row : rows)
        if (row.salesPerHour)
            rated << row;
    if (rated.size() < 2)
        return {};
    // Nothing is sorted here: the first rated row counts as the best only because the rows are
    // expected to arrive ordered by sales per hour, highest first.
    const ProductivityRow& best = rated.first();
    // At least two rows are left at this point, so the result is a real element. When several
    // share the highest sales, max_element returns the first of them, the one listed with the
    // better rate.
    const ProductivityRow& top = *std::max_element(
        rated.cbegin(), rated.cend(),
        [](const ProductivityRow& a, const ProductivityRow& b) { return a.sold < b.sold; });
    if (best.userId == top.userId)
        return {};
    return top.name + QStringLiteral(" vendió más (") + Money::format(top.sold) +
           QStringLiteral(" en ") + formatHours(top.hours) + QStringLiteral("), pero ") +
           best.name + QStringLiteral(" rinde más por hora: ") + Money::format(*best.salesPerHour) +
           QStringLiteral(" contra ") + Money::format(*top.salesPerHour) + QStringLiteral(".");
}

QWidget* ShiftsPage::tablaRendimiento() {
    QVBoxLayout* layout = nullptr;
    AppBox* box = card(layout, QStringLiteral("productivityCard"));
    layout->addWidget(new AppCardTitle(
        QStringLiteral("speed"), QStringLiteral("Qué rinde cada hora"), AppColorRole::accent));
    auto* intro = everyLineLabel(
        QStringLiteral("El que más vende no siempre es el que más rinde por hora pagada. Esta "
                       "tabla va ordenada por lo segundo, que es con lo que se arman los turnos."),
        {13, 400, AppColorRole::muted});
    layout->addWidget(intro);
    using Row = ProductivityRow;
    productivityList_ = new AppDataList<Row>({
        {QStringLiteral("Persona"),
         [](const Row& r) {
             AppCell cell{r.name};
             cell.bold = true;
             // One shift reads "1 turno", while 0 or 2 take the plural s. An open shift is
             // mentioned here and turns the subtitle to the warning colour.
             cell.subtitle = QString::number(r.shifts) + QStringLiteral(" turno") +
                             (r.shifts == 1 ? QString() : QStringLiteral("s")) +
                             (r.hasOpen ? QStringLiteral(" · uno sin cerrar") : QString());
             if (r.hasOpen)
                 cell.subtitleInk = AppColorRole::warning;
             return cell;
         },
         4, std::nullopt, false, true},
        {QStringLiteral("Horas"), [](const Row& r) { return AppCell{formatHours(r.hours)}; }, 3,
         kHoursWidth, true},
        {QStringLiteral("Vendió"), [](const Row& r) { return AppCell{Money::format(r.sold)}; }, 3,
         std::nullopt, true},
        {QStringLiteral("Por hora"),
         [](const Row& r) {
             // A person without a rate gets a muted dash in normal weight, so only real rates
             // stand out.
             AppCell cell{optionalMoney(r.salesPerHour), r.salesPerHour
                                                             ? AppInk(AppColorRole::accent)
                                                             : AppInk(AppColorRole::muted)};
             cell.bold = r.salesPerHour.has_value();
             return cell;
         },
         3, std::nullopt, true},
        {QStringLiteral("Comisión/h"),
         [](const Row& r) {
             return AppCell{optionalMoney(r.commissionPerHour), AppColorRole::muted};
         },
         3, std::nullopt, true},
    });
    productivityList_->setObjectName(QStringLiteral("productivityList"));
    productivityList_->setRows(productivity_);
    layout->addWidget(productivityList_);
    // An empty text means there is nothing worth pointing out, and then no box is added under the
    // table.
    const QString dato = insight(productivity_);
    if (!dato.isEmpty()) {
        auto* box2 = new AppNoticeBox(QStringLiteral("lightbulb"), {}, dato, AppColorRole::warning);
        box2->setObjectName(QStringLiteral("insight"));
        layout->addWidget(box2);
    }
    return box;
}

QWidget* ShiftsPage::listaTurnos() {
    QVBoxLayout* layout = nullptr;
    AppBox* box = card(layout, QStringLiteral("shiftsCard"));
    const bool admin = esAdmin();
    // Only an administrator gets the add button. It passes an empty shift, which editar takes as a
    // new one.
    QList<QWidget*> trailing;
    if (admin) {
        QPushButton* add = appTextButton(QStringLiteral("Agregar"), QStringLiteral("add"));
        connect(add, &QPushButton::clicked, this, [this] { editar(std::nullopt); });
        trailing << add;
    }
    layout->addWidget(new AppCardTitle(
        QStringLiteral("history"),
        admin ? QStringLiteral("Turnos del período") : QStringLiteral("Tus turnos"),
        AppColorRole::accent, trailing));
    // Returning here leaves shiftList_ null, as rebuild set it, so an empty period has no list at
    // all.
    if (shifts_.isEmpty()) {
        layout->addWidget(new AppEmptyState(
            QStringLiteral("schedule"), QStringLiteral("Nadie marcó turno en el período"),
            QStringLiteral("Tocá \"Marcar entrada\" al empezar y \"Marcar salida\" al terminar, y "
                           "acá quedan las horas.")));
        return box;
    }
    // One moment is taken for the whole list and captured by value, since the cell function may
    // run after this method has returned. Every open shift is then judged against the same time.
    const QDateTime now = Clock::now();
    shiftList_ = new AppDataList<Shift>({
        {QStringLiteral("Persona"),
         [](const Shift& s) {
             AppCell cell{s.userName};
             cell.bold = true;
             if (!s.editedBy.isEmpty())
                 cell.subtitle = QStringLiteral("Corregido por ") + s.editedBy;
             return cell;
         },
         3, std::nullopt, false, true},
        {QStringLiteral("Día"), [](const Shift& s) { return AppCell{spanish(s.startedAt, kDay)}; },
         3, 110},
        {QStringLiteral("Entrada"),
         [](const Shift& s) { return AppCell{spanish(s.startedAt, kTime)}; }, 3, 100},
        {QStringLiteral("Salida"),
         [now](const Shift& s) {
             if (s.endedAt)
                 return AppCell{spanish(*s.endedAt, kTime)};
             // No exit time means the shift is still open. The pill tells one that is simply in
             // progress from one that looks forgotten.
             AppCell pill = s.looksForgotten(now)
                                ? AppCell{QStringLiteral("Sin cerrar"), AppColorRole::warning}
                                : AppCell{QStringLiteral("Adentro"), AppColorRole::teal};
             pill.pill = true;
             return pill;
         },
         3, std::nullopt, false, false, false, true},
        {QStringLiteral("Horas"),
         [](const Shift& s) {
             // An open shift shows a dash, so its unfinished time is not taken for a final figure.
             if (!s.endedAt)
                 return AppCell{QStringLiteral("\u2014"), AppColorRole::muted};
             AppCell cell{formatHours(s.hours())};
             cell.bold = true;
             return cell;
         },
         3, kHoursWidth, true},
    });
    shiftList_->setObjectName(QStringLiteral("shiftList"));
    // Tapping a row to correct it and the delete action are both set for administrators only;
    // other users get a list they can just read.
    if (admin) {
        shiftList_->setOnTap([this](const Shift& s) { editar(s); });
        shiftList_->setActions([this](const Shift& s) {
            // The action keeps its own copy of the shift, because borrar runs later, after the
            // reference handed to this function may have gone.
            return QList<AppListAction>{{QStringLiteral("delete_outline"),
                                         QStringLiteral("Eliminar"), AppColorRole::danger,
                                         [this, s] { borrar(s); }}};
        });
    }
    shiftList_->setRows(shifts_);
    layout->addWidget(shiftList_);
    return box;
}
