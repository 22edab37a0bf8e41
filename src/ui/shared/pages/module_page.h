#pragma once

#include "data/company/database_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/feedback/first_load_switch.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QProgressBar;

// A page of one of the shell's modules that shows what it reads of the open
// company: its reads run on a line of their own, the busy bar of the first
// read shows until that read is back, and the page reads again each time the
// shell shows its module. The page brings its content, its reads and what it
// does with them.
class ModulePage : public QWidget {
    Q_OBJECT
public:
    // Reads what the page shows anew; the newest read wins.
    virtual void load() = 0;

    const QString& moduleLabel() const { return moduleLabel_; }
    // Whether the first read is still out.
    bool loading() const { return loading_; }
    // Whether no job of the page's lines is still out.
    virtual bool settled() const;
    // The bar of the first read: none once the content shows, but the bar
    // of `readsBar`, which stays.
    QProgressBar* busyBar() const;
    // Where the content stands behind the first read's bar; none when the
    // page lays the bar out itself.
    FirstLoadSwitch* firstLoad() const { return firstLoad_; }

protected:
    ModulePage(const QString& moduleLabel, QWidget* parent);

    // The line the page's reads run on.
    DatabaseTaskLine& loads() const { return *loads_; }
    // Another line of the page's jobs (its writes, its imports): `settled`
    // waits for it too.
    DatabaseTaskLine* addLine();

    // What stands in the page for `content`: the busy bar until the first
    // read is back, the content from then on.
    FirstLoadSwitch* behindFirstRead(QWidget* content);
    // The same for a page that lays the bar out among its own parts: the bar
    // to place, gone once the first read is back; `parts` stay hidden until then.
    QProgressBar* firstReadBar(const QList<QWidget*>& parts);
    // Which reads the bar of `readsBar` follows.
    enum class BarFollows { everyRead, firstRead };
    // The bar of the page's reads, for a page that lays it out among its own
    // parts and shows them itself: visible while a read it follows is out.
    // Following the first read only, the bar is the page's to hide after it.
    QProgressBar* readsBar(BarFollows follows = BarFollows::everyRead);

    // From now on the page follows the shell: when it shows the module again
    // `searches` are emptied and `onShown` runs (none: `load`).
    void followModule(const QList<QLineEdit*>& searches = {}, std::function<void()> onShown = {});

    // Runs `work` as the page's newest read and hands its value to `take`;
    // `failed` hears why a read failed (none: an error toast says it).
    template <typename Loaded>
    void runRead(std::function<Loaded(AppDb&)> work, std::function<void(Loaded)> take,
                 std::function<void(const QString&)> failed = {}) {
        loads_->run<Loaded>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
                            [this, take = std::move(take)](Loaded loaded) {
                                guarded(this, [&] { take(std::move(loaded)); });
                            },
                            [this, failed = std::move(failed)](const QString& sentence) {
                                if (failed)
                                    failed(sentence);
                                else
                                    toastReadFailed(sentence);
                            });
    }
    // The same, with the content shown before `take` hears the value.
    template <typename Loaded>
    void loadWith(std::function<Loaded(AppDb&)> work, std::function<void(Loaded)> take,
                  std::function<void(const QString&)> failed = {}) {
        runRead<Loaded>(
            std::move(work),
            [this, take = std::move(take)](Loaded loaded) {
                showContent();
                take(std::move(loaded));
            },
            std::move(failed));
    }

    // Ends the first read: the content shows in place of its busy bar. Later
    // calls do nothing. Whether a page sets its rows before or after it
    // changes how a phone lays them out.
    void showContent();
    // For a page whose every read stands in for its content: the read
    // starting now is loading as the first was.
    void loadingAgain() { loading_ = true; }
    // "No se pudo cargar: " and the sentence, in an error toast.
    void toastReadFailed(const QString& sentence);

private:
    QString moduleLabel_;
    DatabaseTaskLine* loads_;
    QList<const DatabaseTaskLine*> lines_;
    FirstLoadSwitch* firstLoad_ = nullptr;
    QProgressBar* bar_ = nullptr;
    // What `firstReadBar` hid, and its bar, once that bar is gone.
    QList<QWidget*> hiddenParts_;
    bool barGoes_ = false;
    bool barStops_ = false;
    bool loading_ = true;
};
