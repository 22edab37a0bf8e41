#pragma once

#include "ui/reports/report_data.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class AppExec;
class DatabaseTaskLine;
class DayChartSeries;

// The period presets of the reports page, in the order of their chips.
enum class ReportRange { hoy, ayer, semana, mes, mesPasado, anio, personalizado };

// One report tab: its picture, the key that picks its view and its label.
struct ReportTab {
    QString icon;
    QString key;
    QString label;
};

// What the reports page shows, without widgets: the period, the chosen tab
// and every figure of the period's last load. One load reads every report,
// so choosing a tab never queries. Loads and the day chart's reloads run as
// jobs; the newest of each wins, and a failure keeps what was shown.
class ReportsPageState : public QObject {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Informes");
    static inline const QString kShortagesModule = QStringLiteral("Traslados");
    static constexpr int kFirstYear = 2020;

    using Routine = std::function<ReportData(AppExec&, const ReportQuery&)>;

    explicit ReportsPageState(QObject* parent = nullptr);

    static QList<ReportRange> ranges();
    static QString rangeLabel(ReportRange range);
    // The first and last day of a preset seen from `today`; none for
    // `personalizado`, which keeps its days.
    static std::pair<QDate, QDate> presetDays(ReportRange range, const QDate& today);

    void applyPreset(ReportRange range);
    // A range the user picked; reloads.
    void applyCustom(const QDate& from, const QDate& to);
    // Reads every report of the stored period again.
    void load();
    // 7, 30, or 0 for the month so far: reads only the chart's days.
    void changeChart(int period);
    void setTab(int index);
    // The first tab with the key; false (and no change) when none has it.
    bool selectTab(const QString& key);

    QList<ReportTab> tabs() const;
    // The selected index clamped to the tabs offered now.
    int shownTab() const;
    QString shownKey() const;

    ReportRange range() const { return range_; }
    const QDate& from() const { return from_; }
    const QDate& to() const { return to_; }
    QDateTime fromTs() const;
    QDateTime toTs() const;
    // "5 de mar, 2026", or both days with " — " between them.
    QString periodText() const;
    int tab() const { return tab_; }
    bool loading() const { return loading_; }
    bool chartLoading() const;
    int chartPeriod() const;
    int chartDays() const;
    const ReportData& data() const { return data_; }
    // Whether a load's figures are held (the first one may have failed).
    bool loaded() const { return loaded_; }

    // Whether a load is out (the newest may still be on its way).
    bool loadBusy() const;
    // Replaces what a load reads (a test makes it slow or failing).
    void setRoutineForTesting(Routine routine) { routine_ = std::move(routine); }

Q_SIGNALS:
    // The period, the tab or the figures changed: the page draws anew.
    void changed();
    // Only the day chart's days or its switch changed.
    void chartChanged();
    void failed(const QString& sentence, const QString& title);

private:
    void takeData(ReportData data, int chartPeriod);

    ReportRange range_ = ReportRange::mes;
    QDate from_;
    QDate to_;
    int tab_ = 0;
    bool loading_ = true;
    bool loaded_ = false;
    ReportData data_;
    // The day chart's switch, and its days in `data_.byDay`.
    DayChartSeries* chart_;
    Routine routine_;
    DatabaseTaskLine* loads_;
};
