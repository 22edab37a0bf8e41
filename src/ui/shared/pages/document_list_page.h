#pragma once

#include "data/company/database_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AppDataListView;
class AppEmptyState;
class AppSearchField;
class FirstLoadSwitch;
class QVBoxLayout;

// A module's documents in one list (layaways, repairs): the header with the
// page's buttons, its figures, the status chips (beside a search when the
// page has one) and the list in its card. Until the first read is back the
// busy bar stands in for all of it; a read that fails keeps what was shown.
// The page that configures it keeps its statuses, texts, columns, reads and
// actions.
class DocumentListPage : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString icon;
        QString title;
        QString subtitle;
        // The header's buttons; a DocumentListModule puts its add button first.
        QList<QWidget*> actions = {};
        AppCardGrid::PerRowRule figuresPerRow;
        QList<AppSegment> statuses;
        QVariant status;
        // What the page does once another status is on: read again, or show
        // another part of what it read.
        std::function<void()> statusChanged;
        // None: the page has no search.
        QString searchHint = {};
        std::function<void()> onSearch = {};
        // What the list shows while the page has no document at all and, when
        // it filters them itself, while none passes its chips and search.
        std::function<AppEmptyState*()> nothingYet;
        std::function<AppEmptyState*()> nothingMatches = {};
        // The bar under the header follows these jobs; none: the reads.
        const DatabaseTaskLine* writes = nullptr;
        // The margins on a phone; none: the same as on a wide screen.
        std::optional<int> phoneMargin = {};
    };

    // Takes over `list`, which the page built with its columns.
    DocumentListPage(Setup setup, AppDataListView* list, QWidget* parent = nullptr);

    // Runs `work` as the page's read; `take` hears its answer once the
    // content shows, `failed` the sentence of a read that failed.
    template <typename T>
    void read(std::function<T(AppDb&)> work, std::function<void(T)> take,
              std::function<void(const QString&)> failed) {
        loads_->run<T>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
                       [this, take = std::move(take)](T loaded) {
                           showContent();
                           guarded(this, [&] { take(std::move(loaded)); });
                       },
                       [this, failed = std::move(failed)](const QString& sentence) {
                           showContent();
                           failed(sentence);
                       });
    }

    // Shows the empty state that fits: no document at all, or none shown.
    void fitEmpty(bool nothingAtAll);
    // The status whose chip is on.
    const QVariant& status() const { return chips_->current(); }
    // Turns the chip of `status` on and tells the page, also when it already was.
    void setStatus(const QVariant& status);

    // Whether the first read is still out, or any read.
    bool loading() const;
    bool reading() const { return loads_->busy(); }
    // Whether no read, nor any of the writes the bar follows, is still out.
    bool settled() const;

    AppCardGrid* figures() const { return figures_; }
    AppSegmented* chips() const { return chips_; }
    // Null without a search.
    AppSearchField* search() const { return search_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildContent(AppDataListView* list);
    QWidget* buildFilters();
    void showContent();

    Setup setup_;
    DatabaseTaskLine* loads_;
    QVBoxLayout* column_ = nullptr;
    FirstLoadSwitch* firstLoad_ = nullptr;
    AppCardGrid* figures_ = nullptr;
    AppSegmented* chips_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppDataListView* list_ = nullptr;
    std::optional<bool> emptyKind_;
};
