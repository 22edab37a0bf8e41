#pragma once

#include "core/money.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/pages/module_page.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class AppLabel;
class AppPrimaryButton;
class AppSearchField;
class QVBoxLayout;

// What a page of the people the business deals with (customers, suppliers)
// shows around its list: the header with its "Nuevo" button, the search, the
// figures over the list's card, the busy bar until the first read and the
// reload when the shell shows the module again. `PartyPage` adds the list.
class PartyPageFrame : public ModulePage {
    Q_OBJECT
public:
    struct Texts {
        QString moduleLabel;  // the page's title too
        QString icon;
        QString subtitle;
        QString addIcon;
        QString addLabel;
        QString searchHint;
        QString noun;  // "Cliente": what the toasts after a save or a deletion name
    };

    // How the page stands around its list. With a list title the list's card
    // opens with it, the count beside it, and then the search with `filters`;
    // without one the search stands over the figures and the count under the list.
    struct Arrangement {
        AppCardGrid::PerRowRule figuresPerRow;
        QString listIcon = {};
        QString listTitle = {};
        QList<QWidget*> filters = {};
    };

    // What the figures say of some balances: their sum and how many are a debt.
    struct Debts {
        double owed = 0;
        int owing = 0;
    };

    // What is left of a balance up to the paid tolerance is rounding, not a debt.
    static bool isDebt(double balance) { return balance > Money::kPaidTolerance; }
    // The debts of `items`, each balance read by `balanceOf`.
    template <typename Items, typename BalanceOf>
    static Debts debtsOf(const Items& items, BalanceOf balanceOf) {
        Debts debts;
        for (const auto& item : items) {
            const double balance = std::invoke(balanceOf, item);
            debts.owed += balance;
            debts.owing += isDebt(balance) ? 1 : 0;
        }
        return debts;
    }

    AppPrimaryButton* addButton() const { return addButton_; }
    AppSearchField* search() const { return search_; }
    AppCardGrid* figures() const { return figures_; }
    AppLabel* countLabel() const { return count_; }

protected:
    PartyPageFrame(Texts texts, QWidget* parent);

    // What "Nuevo ..." opens.
    virtual void addNew() = 0;
    // What typing in the search does: filter what is loaded, or read again.
    virtual void searchEdited() = 0;

    // Lays the page out around `list`; the page calls it once, in its constructor.
    void arrange(const Arrangement& arrangement, QWidget* list);

    // Runs `read` as the page's newest read. What it reads goes to `take`,
    // which shows the content; a failure shows it too, says why and keeps
    // what was shown.
    template <typename Loaded>
    void readAndTake(std::function<Loaded(AppDb&)> read, std::function<void(Loaded)> take) {
        runRead<Loaded>(std::move(read), std::move(take),
                        [this](const QString& sentence) { readFailed(sentence); });
    }

    // Asks whether to delete `name`: true when confirmed with the page still there.
    bool confirmRemoval(const QString& name);
    // Says that `name` was stored ("Cliente "Ana" creado", "Cliente
    // actualizado") and reads again.
    void saved(const QString& name, bool adding);
    // Says that the deletion was done and reads again.
    void removed();

private:
    void readFailed(const QString& sentence);
    QWidget* listCard(const Arrangement& arrangement, QWidget* list);

    Texts texts_;
    QVBoxLayout* column_ = nullptr;
    AppPrimaryButton* addButton_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppLabel* count_ = nullptr;
    AppCardGrid* figures_ = nullptr;
};
