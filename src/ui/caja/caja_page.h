#pragma once

#include "data/models/cash_register.h"
#include "ui/caja/caja_cuts.h"
#include "ui/caja/caja_page_state.h"

#include <QWidget>

#include <functional>

class AppPageHeader;
class AppScroller;
class CajaCloseCard;
class CajaDailyCloseCard;
class CajaDiffsCard;
class CajaHistoryCard;
class CajaOpenCard;
class CajaSummaryCard;
class ModuleRefresh;
class QStackedLayout;
class QVBoxLayout;

// The page of the module "Caja": open the register with a float, follow its
// figures and movements, record cash in and out, close it against a count,
// and issue the X and Z cuts. The page owns no data; its state reads and
// writes through the repositories.
class CajaPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Caja");
    // Above this width the summary and the closing card stand side by side.
    static constexpr int kSideBySideAbove = 980;

    explicit CajaPage(QWidget* parent = nullptr);

    CajaPageState& state() { return state_; }

    // Reads everything again. A reload asked for while one runs, or while a
    // dialog of the page is open, runs once afterwards. A failure keeps what
    // is shown and says why.
    void reload();

    void openRegister();
    void closeRegister();
    void postponeClosing();
    void addMovement(const QString& type);
    // The X cut of the open register, from the figures last loaded.
    void printCut();
    // The Z cut of a closed register.
    void printClosedCut(const CashRegister& closed);

    // "Elegir día": another day for the general close, then a reload.
    void pickCloseDay();
    // "Imprimir": the general close as text in a read-only sheet.
    void printDailyClose();

    // Follows the typed texts and the clock without reading anything.
    void refreshLive();

    static bool sideBySide(int availableWidth) { return availableWidth > kSideBySideAbove; }
    bool showsSideBySide() const { return sideBySide_; }

    AppPageHeader* header() const { return header_; }
    CajaOpenCard* openCard() const { return openCard_; }
    CajaCloseCard* closeCard() const { return closeCard_; }
    CajaSummaryCard* summaryCard() const { return summaryCard_; }
    CajaDailyCloseCard* dailyCloseCard() const { return dailyCloseCard_; }
    CajaDiffsCard* diffsCard() const { return diffsCard_; }
    CajaHistoryCard* historyCard() const { return historyCard_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void buildHeader();
    void addLookBackCards();
    // Writes what a card's field has typed into `text`, one of the state's
    // texts; `live`: the figures that follow the typing are shown again.
    std::function<void(const QString&)> typedInto(QString& text, bool live);
    CajaOpenCard* makeOpenCard();
    CajaCloseCard* makeCloseCard();
    QWidget* registerCards();
    void setCardsBusy(bool busy);
    int availableWidth() const;
    void generateCut(const CajaCut& cut);
    void toast(const QString& message, bool error = false);
    // Runs a page dialog; reloads asked for meanwhile wait for it.
    template <typename Run>
    auto underDialog(Run run);
    void runPendingReload();

    CajaPageState state_;
    QStackedLayout* stack_;
    AppScroller* scroller_;
    QVBoxLayout* page_;
    AppPageHeader* header_ = nullptr;
    QWidget* body_ = nullptr;
    CajaOpenCard* openCard_ = nullptr;
    CajaCloseCard* closeCard_ = nullptr;
    CajaSummaryCard* summaryCard_ = nullptr;
    CajaDailyCloseCard* dailyCloseCard_ = nullptr;
    CajaDiffsCard* diffsCard_ = nullptr;
    CajaHistoryCard* historyCard_ = nullptr;
    ModuleRefresh* refresh_;
    bool sideBySide_ = false;
    bool reloading_ = false;
    int dialogsOpen_ = 0;
    bool reloadPending_ = false;
};
