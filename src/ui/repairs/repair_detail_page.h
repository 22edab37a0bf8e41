#pragma once

#include "data/models/business.h"
#include "data/models/repair.h"
#include "data/models/repair_event.h"
#include "data/models/repair_part.h"
#include "data/models/repair_totals.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppExec;
class AppLabel;
class DatabaseTaskLine;
class FirstLoadSwitch;
class QPushButton;
class QVBoxLayout;
class RepairNextStepsCard;
class RepairRepository;

// The sheet of one repair, shown over the repairs page: where it stands,
// the device as it came in, the account, the parts and the log, and while
// the repair is open the controls that move it on. Every control runs one
// repository operation: success reloads the sheet, a refusal only tells.
class RepairDetailPage : public QWidget {
    Q_OBJECT
public:
    // Above this available width the cards stand in two columns.
    static constexpr int kTwoColumnsAbove = 980;
    static constexpr int kMargin = 24;

    // What one load brings; no repair when it no longer exists.
    struct Loaded {
        std::optional<Repair> repair;
        QList<RepairPart> parts;
        QList<RepairEvent> events;
        RepairTotals totals;
        Business business;
        // The promised day and the warranty end, read once per load.
        QDateTime promised;
        QDateTime warrantyEnd;
    };

    // `onClose` takes the page away: the back button, or the repair gone.
    RepairDetailPage(qint64 repairId, std::function<void()> onClose, QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppExec& db, qint64 repairId);

    void setClock(std::function<QDateTime()> clock);
    void load();

    qint64 repairId() const { return repairId_; }
    const std::optional<Repair>& repair() const { return loaded_.repair; }
    bool loading() const;
    bool settled() const;
    bool twoColumns() const { return twoColumns_; }
    // The cards by their titles, in the order they stand, column by column.
    QStringList cardOrder() const;
    QPushButton* backButton() const { return back_; }
    // The toggle of a masked unlock code, or null when it shows in full.
    QPushButton* revealButton() const { return reveal_; }
    // Where the next-step card goes.
    QVBoxLayout* actionsSlot() const { return actionsSlot_; }
    // Null while loading and once the repair is closed.
    RepairNextStepsCard* nextSteps() const { return nextSteps_; }
    // The controls of an open repair; hidden or gone once it is closed.
    QPushButton* noteButton() const { return note_; }
    QPushButton* catalogPartButton() const { return catalogPart_; }
    QPushButton* loosePartButton() const { return loosePart_; }
    // The "Quitar" of each part row, in the rows' order.
    QList<QWidget*> removePartButtons() const;

    void diagnose();
    void advance(const QString& status);
    void deliver();
    void closeWithout(const QString& status);
    void notify();
    void reprint();
    void addCatalogPart();
    void addLoosePart();
    void removePart(const RepairPart& part);
    void addNote();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    void take(Loaded loaded);
    void rebuild();
    bool wantsTwoColumns() const;
    QWidget* deviceCard();
    QWidget* accountCard();
    QWidget* partsCard();
    QWidget* logCard();
    QWidget* unlockValue();
    void placeNextSteps();
    using Change = std::function<void(const RepairRepository&, const QString& user)>;
    // Runs one write off the UI thread with the signed-in user's name:
    // `onDone` and a reload when it went through, its sentence in a toast and
    // no reload when refused.
    void write(Change change, std::function<void()> onDone = {});
    // Whether a control may start an action: not while a write is out.
    bool idle() const;

    qint64 repairId_;
    std::function<void()> onClose_;
    std::function<QDateTime()> clock_;
    Loaded loaded_;
    bool twoColumns_ = false;
    DatabaseTaskLine* loads_;
    DatabaseTaskLine* writes_;
    FirstLoadSwitch* firstLoad_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* reveal_ = nullptr;
    AppLabel* title_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* actionsHolder_ = nullptr;
    QVBoxLayout* actionsSlot_ = nullptr;
    RepairNextStepsCard* nextSteps_ = nullptr;
    QPushButton* note_ = nullptr;
    QPushButton* catalogPart_ = nullptr;
    QPushButton* loosePart_ = nullptr;
};
