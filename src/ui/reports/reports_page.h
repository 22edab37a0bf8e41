#pragma once

#include "ui/reports/reports_page_state.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class AppChip;
class AppExec;
class DatabaseTaskLine;
class QPushButton;
struct PackageFile;
class AppLabel;
class AppTabButton;
class ModuleRefresh;
class QVBoxLayout;
class ReportSummaryView;

// The module "Informes": one period, chosen with preset chips or a custom
// range, and its reports in tabs. Every report is read by one load off the
// UI thread; a tab only draws what the load brought.
class ReportsPage : public QWidget {
    Q_OBJECT
public:
    // `goTo` shows another module by its label (the ISV tab leads to "Config").
    explicit ReportsPage(std::function<void(const QString&)> goTo = {}, QWidget* parent = nullptr);

    ReportsPageState& state() { return state_; }
    void pickCustom();

    AppChip* rangeChip(ReportRange range) const { return chips_.value(static_cast<int>(range)); }
    const QList<AppTabButton*>& tabButtons() const { return tabButtons_; }
    AppLabel* periodLabel() const { return period_; }
    QWidget* spinner() const { return spinner_; }
    // The tab's view drawn now; none while loading.
    QWidget* view() const { return view_; }
    ReportSummaryView* summaryView() const;

    // Asks where to save a report's CSV text, offering `base` and the period's
    // days as its name, and says how it went in a toast.
    void saveReport(const QString& text, const QString& base);
    // The same for a report of the days given (the period may have changed since).
    void saveReport(const QString& text, const QString& base, const QDate& first,
                    const QDate& last);
    // Saves the period's ISV declaration for the accountant.
    void exportIsv();
    // Reads the whole sales (or purchases) book off the UI thread and saves
    // it for the accountant.
    void exportBook(bool sales);
    const DatabaseTaskLine& bookExports() const { return *bookExports_; }
    // What a book's export reads and writes (a test makes it slow or failing).
    using BookRoutine =
        std::function<QString(AppExec&, bool sales, const QDateTime& from, const QDateTime& to)>;
    void setBookRoutineForTesting(BookRoutine routine) { bookRoutine_ = std::move(routine); }
    // "Todo para el contador": builds the period's reports off the UI thread,
    // lets the user pick which go, and saves them as one ZIP.
    void sendToAccountant();
    QPushButton* packageButton() const { return packageButton_; }
    // "Qué dicen mis números": the period's findings; a card's report opens its tab.
    void analyse();
    QPushButton* findingsButton() const { return findingsButton_; }
    const DatabaseTaskLine& packageJobs() const { return *packages_; }

private:
    QWidget* periodBox();
    QWidget* headerActions();
    void offerPackage(const QList<PackageFile>& files, const QDate& first, const QDate& last);
    QWidget* rangeChips();
    void showState();
    void showTabs();
    void showBody();
    QWidget* viewFor(const QString& key);
    QWidget* bookView(bool sales);

    ReportsPageState state_;
    std::function<void(const QString&)> goTo_;
    ModuleRefresh* refresh_ = nullptr;
    AppLabel* period_ = nullptr;
    QHash<int, AppChip*> chips_;
    QWidget* tabBar_ = nullptr;
    QList<AppTabButton*> tabButtons_;
    QWidget* spinner_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* view_ = nullptr;
    DatabaseTaskLine* packages_ = nullptr;
    DatabaseTaskLine* bookExports_ = nullptr;
    BookRoutine bookRoutine_;
    QPushButton* packageButton_ = nullptr;
    QPushButton* findingsButton_ = nullptr;
};
