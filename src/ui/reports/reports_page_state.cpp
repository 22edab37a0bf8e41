/*
 * Holds the state behind the reports page. Choosing a preset or a custom range stores two days and
 * calls load, which packs them into a query for a job; the result comes back through takeData,
 * which settles the chart's days, swaps the figures and emits changed. A turn of the chart's
 * switch goes through chart_ alone. The tabs are worked out on each call from the module switch
 * and the loaded data, so the stored index is clamped when it is read.
 */
#include "ui/reports/reports_page_state.h"

#include "core/clock.h"
#include "data/company/database_task.h"
#include "data/settings/optional_modules.h"
#include "ui/reports/report_ingredients_view.h"
#include "ui/reports/report_load.h"
#include "ui/shared/charts/day_chart_series.h"
#include "ui/shared/dialogs/app_pickers.h"

#include <QThreadPool>
#include <QTime>

#include <algorithm>
#include <memory>

namespace {

// The quotes keep the word de literal; a bare d would be read as the day number.
const QString kDateFormat = QStringLiteral("d 'de' MMM, yyyy");

// The days of the chart's switch: 7, 30, or 0 for the month so far.
int daysOf(int chartPeriod, const QDate& today) {
    // The day of the month counts the days from the 1st to today: on 12 June period 0 gives 12.
    return chartPeriod == 0 ? today.day() : chartPeriod;
}

const QList<ReportTab>& fixedTabs() {
    static const QList<ReportTab> tabs = {
        {QStringLiteral("summarize"), QStringLiteral("resumen"), QStringLiteral("Resumen")},
        {QStringLiteral("trending_up"), QStringLiteral("ganancias"), QStringLiteral("Ganancias")},
        {QStringLiteral("account_balance_wallet"), QStringLiteral("gastos"),
         QStringLiteral("Gastos")},
        {QStringLiteral("inventory_2"), QStringLiteral("productos"), QStringLiteral("Productos")},
        {QStringLiteral("sell"), QStringLiteral("utilidad"), QStringLiteral("Utilidad x producto")},
        {QStringLiteral("folder"), QStringLiteral("categorias"), QStringLiteral("Categorías")},
        {QStringLiteral("label"), QStringLiteral("marcas"), QStringLiteral("Marcas")},
        {QStringLiteral("badge"), QStringLiteral("vendedores"), QStringLiteral("Vendedores")},
        {QStringLiteral("receipt_long"), QStringLiteral("isv"), QStringLiteral("ISV")},
        {QStringLiteral("menu_book"), QStringLiteral("libro_ventas"),
         QStringLiteral("Libro de ventas")},
        {QStringLiteral("local_shipping"), QStringLiteral("libro_compras"),
         QStringLiteral("Libro de compras")},
        {QStringLiteral("storefront"), QStringLiteral("proveedores"),
         QStringLiteral("Proveedores")},
        {QStringLiteral("warehouse"), QStringLiteral("inventario"), QStringLiteral("Inventario")},
        {QStringLiteral("place"), QStringLiteral("ubicacion"), QStringLiteral("Por ubicación")},
        {QStringLiteral("list"), QStringLiteral("catalogo"), QStringLiteral("Catálogo")},
        {QStringLiteral("price_change"), QStringLiteral("costo_real"),
         QStringLiteral("Costo real")},
        {QStringLiteral("local_offer"), QStringLiteral("promociones"),
         QStringLiteral("Promociones")},
    };
    return tabs;
}

}  // namespace

// data_ is declared before chart_, so byDay already exists when the series is built from it. No
// load starts here: loading_ stays true until a first load ends.
ReportsPageState::ReportsPageState(QObject* parent)
    : QObject(parent),
      from_(Clock::today()),
      to_(Clock::today()),
      chart_(new DayChartSeries(data_.byDay, 7, this)),
      routine_(&ReportLoad::run),
      loads_(new DatabaseTaskLine(this)) {
    connect(chart_, &DayChartSeries::changed, this, &ReportsPageState::chartChanged);
    connect(chart_, &DayChartSeries::failed, this, &ReportsPageState::failed);
}

QList<ReportRange> ReportsPageState::ranges() {
    return {ReportRange::hoy,       ReportRange::ayer, ReportRange::semana,       ReportRange::mes,
            ReportRange::mesPasado, ReportRange::anio, ReportRange::personalizado};
}

QString ReportsPageState::rangeLabel(ReportRange range) {
    switch (range) {
        case ReportRange::hoy:
            return QStringLiteral("Hoy");
        case ReportRange::ayer:
            return QStringLiteral("Ayer");
        case ReportRange::semana:
            return QStringLiteral("Esta semana");
        case ReportRange::mes:
            return QStringLiteral("Este mes");
        case ReportRange::mesPasado:
            return QStringLiteral("Mes pasado");
        case ReportRange::anio:
            return QStringLiteral("Este año");
        case ReportRange::personalizado:
            break;
    }
    return QStringLiteral("Personalizado");
}

std::pair<QDate, QDate> ReportsPageState::presetDays(ReportRange range, const QDate& today) {
    const QDate monthStart(today.year(), today.month(), 1);
    switch (range) {
        case ReportRange::hoy:
            return {today, today};
        case ReportRange::ayer:
            return {today.addDays(-1), today.addDays(-1)};
        case ReportRange::semana:
            // dayOfWeek runs from 1 for Monday to 7 for Sunday: on Wednesday 15 May 2024 it is 3,
            // so 1 - 3 steps back two days to Monday the 13th.
            return {today.addDays(1 - today.dayOfWeek()), today};
        case ReportRange::mes:
            return {monthStart, today};
        case ReportRange::mesPasado:
            // The day before this month's 1st ends the last month whatever its length: from any
            // day in March 2024 this gives 1 to 29 February.
            return {monthStart.addMonths(-1), monthStart.addDays(-1)};
        case ReportRange::anio:
            return {QDate(today.year(), 1, 1), today};
        case ReportRange::personalizado:
            break;
    }
    // Two invalid dates, which applyPreset takes as the sign to leave the stored days alone.
    return {};
}

void ReportsPageState::applyPreset(ReportRange range) {
    const auto [from, to] = presetDays(range, Clock::today());
    range_ = range;
    if (from.isValid()) {
        from_ = from;
        to_ = to;
    }
    load();
}

void ReportsPageState::applyCustom(const QDate& from, const QDate& to) {
    range_ = ReportRange::personalizado;
    // Days given in reverse are put in order: the 20th and the 5th become the 5th to the 20th.
    from_ = std::min(from, to);
    to_ = std::max(from, to);
    load();
}

QDateTime ReportsPageState::fromTs() const {
    return QDateTime(from_, QTime(0, 0));
}

QDateTime ReportsPageState::toTs() const {
    // The last day counts up to its last millisecond, so a period of one day spans that whole day.
    return QDateTime(to_, QTime(23, 59, 59, 999));
}

QString ReportsPageState::periodText() const {
    const QLocale spanish = appSpanishLocale();
    const QString first = spanish.toString(from_, kDateFormat);
    return from_ == to_ ? first
                        : first + QStringLiteral(" — ") + spanish.toString(to_, kDateFormat);
}

int ReportsPageState::chartPeriod() const {
    return chart_->period();
}

int ReportsPageState::chartDays() const {
    return daysOf(chartPeriod(), Clock::today());
}

bool ReportsPageState::loadBusy() const {
    return loads_->busy();
}

bool ReportsPageState::chartLoading() const {
    return chart_->busy();
}

void ReportsPageState::load() {
    // What the job needs is read here and copied into the query, so the worker does not touch this
    // object and a period changed meanwhile cannot mix in.
    const ReportQuery query{fromTs(), toTs(), chartDays(), Clock::today(),
                            OptionalModules::isOn(kShortagesModule)};
    // The switch as it stands now travels with the load, so the series learns which period these
    // days were read for.
    const int chartPeriod = chart_->period();
    loading_ = true;
    Q_EMIT changed();
    loads_->run<ReportData>(
        [routine = routine_, query](AppDb& db, TaskProgress&) { return routine(db, query); },
        [this, chartPeriod](ReportData data) { takeData(std::move(data), chartPeriod); },
        [this](const QString& sentence) {
            // data_ and loaded_ are left alone, so the figures of an earlier load stay.
            loading_ = false;
            Q_EMIT changed();
            Q_EMIT failed(sentence, QStringLiteral("No se pudieron leer los informes"));
        });
}

void ReportsPageState::takeData(ReportData data, int chartPeriod) {
    // A switch changed while the load ran keeps the days it read since.
    chart_->takeLoaded(data.byDay, chartPeriod);
    // The figures replaced can hold a hundred thousand rows: a worker frees them.
    auto replaced = std::make_shared<ReportData>(std::move(data_));
    data_ = std::move(data);
    // The pointer is moved into the job, so no reference stays here that would make this thread do
    // the freeing.
    QThreadPool::globalInstance()->start(
        [replaced = std::move(replaced)]() mutable { replaced.reset(); });
    loaded_ = true;
    loading_ = false;
    Q_EMIT changed();
}

void ReportsPageState::changeChart(int period) {
    // One reading of the clock serves both the count and the end day, so midnight cannot fall
    // between them. The series is told the raw period, the reader the count.
    const QDate today = Clock::today();
    const int days = daysOf(period, today);
    chart_->choose(period, [days, today](AppDb& db) { return ReportLoad::days(db, days, today); });
}

void ReportsPageState::setTab(int index) {
    tab_ = std::max(0, index);
    Q_EMIT changed();
}

bool ReportsPageState::selectTab(const QString& key) {
    const QList<ReportTab> offered = tabs();
    for (qsizetype i = 0; i < offered.size(); ++i)
        if (offered[i].key == key) {
            setTab(static_cast<int>(i));
            return true;
        }
    return false;
}

QList<ReportTab> ReportsPageState::tabs() const {
    // The 17 fixed tabs keep indices 0 to 16; insumos lands on 18 with the module on and on 17
    // with it off.
    QList<ReportTab> offered = fixedTabs();
    if (OptionalModules::isOn(kShortagesModule))
        offered.append({QStringLiteral("local_shipping"), QStringLiteral("faltantes"),
                        QStringLiteral("Faltantes de traslado")});
    if (data_.showIngredients)
        offered.append({QStringLiteral("restaurant"), QStringLiteral("insumos"),
                        ReportIngredientsView::title()});
    return offered;
}

int ReportsPageState::shownTab() const {
    // With 17 tabs offered, a stored 18 shows 16; tab_ keeps its value, so the choice returns if
    // the tab does. The fixed tabs keep the list from being empty, so shownKey's at() stays in
    // range.
    return std::min(tab_, static_cast<int>(tabs().size()) - 1);
}

QString ReportsPageState::shownKey() const {
    return tabs().at(shownTab()).key;
}
