#pragma once

#include "data/models/activity.h"
#include "ui/activity/activity_period.h"
#include "ui/shared/pages/module_page.h"

#include <QHash>
#include <QList>
#include <QStringList>

class AppChip;
class AppLabel;
class AppSearchField;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The module "Bitácora": who did what and when, newest first in day groups,
// narrowed by period, kind, user and a search text. It only reads.
class ActivityPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Bitácora");
    static constexpr int kPageSize = 50;
    static constexpr int kSearchPauseMs = 250;

    explicit ActivityPage(QWidget* parent = nullptr);

    // Reads the entries under the filters as a job; the newest answer wins.
    void load() override;
    void choosePeriod(ActivityPeriod::Choice choice);
    void chooseKind(const QString& kind);
    void chooseUser(const QString& user);
    void pickDay();
    void pickRange();
    void showMore();

    // The kinds offered as chips, in their order after "Todo".
    static QStringList offeredKinds();

    // Whether no read is out and no search waits for its pause.
    bool settled() const override;
    const ActivityPeriod& period() const { return period_; }
    const QList<Activity>& entries() const { return entries_; }
    int shown() const { return shown_; }

    AppSearchField* searchField() const { return search_; }
    AppChip* periodChip(const QString& label) const { return periodChips_.value(label); }
    AppChip* dayChip() const { return dayChip_; }
    AppChip* kindChip(const QString& key) const { return kindChips_.value(key); }
    AppChip* userChip(const QString& name) const { return userChips_.value(name); }
    QWidget* userGroup() const { return userGroup_; }
    AppLabel* countLabel() const { return countLabel_; }
    AppLabel* showingLabel() const { return showingLabel_; }
    QPushButton* moreButton() const { return moreButton_; }
    QWidget* emptyState() const { return emptyState_; }
    QWidget* results() const { return results_; }
    // The day headings drawn, in order.
    QStringList dayHeadings() const;
    QString emptyText() const { return emptyText_; }

private:
    QWidget* filterCard();
    QWidget* resultsCard();
    QWidget* group(const QString& title, QLayout*& chips);
    AppChip* chip(const QString& label, const QString& icon, const std::function<void()>& onTap);
    void loadUsers();
    void takeEntries(QList<Activity> entries);
    void failed(const QString& sentence);
    void applyPeriod(const ActivityPeriod& period);
    void showFilters();
    void showUsers();
    void showResults();
    void showEntries();
    QString dayKey(const QDate& day) const;

    ActivityPeriod period_;
    QString kind_;
    QString user_;
    QList<Activity> entries_;
    QStringList users_;
    int shown_ = kPageSize;
    bool phone_ = false;
    QString emptyText_;

    DatabaseTaskLine* userLoads_;
    QTimer* searchPause_;
    AppSearchField* search_ = nullptr;
    QHash<QString, AppChip*> periodChips_;
    AppChip* dayChip_ = nullptr;
    QHash<QString, AppChip*> kindChips_;
    QHash<QString, AppChip*> userChips_;
    QLayout* userChipsLayout_ = nullptr;
    QWidget* userGroup_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QVBoxLayout* emptyHolder_ = nullptr;
    QWidget* results_ = nullptr;
    AppLabel* countLabel_ = nullptr;
    AppLabel* showingLabel_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QPushButton* moreButton_ = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
