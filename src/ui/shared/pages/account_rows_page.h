#pragma once

#include "core/clock.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/pages/account_line.h"
#include "ui/shared/pages/account_page.h"

#include <QLineEdit>
#include <QSet>

#include <functional>
#include <utility>

// The account page over rows of type `Row` (see AccountLine), stored by an
// AccountLedger `Repository` (the general term, payments, charges and their
// removal by the document's id): it reads the rows off the UI thread, lists
// them in its columns, filters and searches them, adds up its tiles, and takes
// each document's payment, late charge and statement. The page gives its
// words, the look of the party's cell, its own actions before the charge and
// the payment, and what it reads besides, adds to the statement and does
// after a payment.
template <typename Row, typename Repository>
class AccountRowsPage : public AccountPage {
public:
    using Line = AccountLine<Row>;

    // What a row's card shows of its figures: all, or only the due date and the balance.
    enum class CardFigures { all, dueAndBalance };

    // What a page tells the frame besides its words.
    struct Setup {
        AccountDocument (*documentOf)(const Row&);
        QList<Row> (Repository::*read)() const;  // the documents on credit
        // The page's look on the party's cell, which shows its name in bold.
        void (*dressParty)(AppCell& cell, const Line& line);
        int actionsWidth;
        CardFigures onCards;
    };

    // The general term and what the page reads besides come from the UI
    // thread's company, before the job leaves it.
    void load() override {
        int termDays = Repository::kDefaultTermDays;
        std::function<void()> taken;
        if (!readBeforeLoad([&] {
                termDays = Repository().defaultTermDays();
                taken = readBesides();
            }))
            return;
        readLines(termDays, std::move(taken));
    }

    // The statement, with its payments and charges; a tap on a row shows it.
    void showDetail(const Row& row) {
        const AccountDocument document = documentOf_(row);
        const std::optional<qint64> id = document.id;
        const std::optional<QVariant> answer = showStatement(
            document,
            {document.date, row.dueDate(termDays()), row.isOverdue(termDays()),
             figuresOf(document, row.charges, row.owed())},
            [id](QList<AccountPayment>& payments, QList<AccountCharge>& charges) {
                const Repository repository;
                payments = repository.paymentsOf(*id);
                charges = repository.chargesOf(*id);
            },
            [](qint64 chargeId) { Repository().deleteCharge(chargeId); },
            [this, &row](const std::function<void(const QVariant&)>& answerWith) {
                return statementExtra(row, answerWith);
            });
        if (answer)
            statementAnswered(row, *answer);
    }

    void pay(const Row& row) {
        const AccountDocument document = documentOf_(row);
        const std::optional<qint64> id = document.id;
        const std::optional<Payment> stored = takePayment(
            document, figuresOf(document, row.charges, row.owed()), Repository().overpaidSentence(),
            [id](const AccountPaymentResult& paying) {
                return Repository().registerPayment(*id, paying.amount, paying.method, paying.note,
                                                    paying.bank, paying.chequeNumber);
            });
        if (!stored)
            return;
        paid(row, *stored);
        load();
    }

    void addCharge(const Row& row) {
        const AccountDocument document = documentOf_(row);
        const std::optional<qint64> id = document.id;
        addChargeTo(document, row.owed(), row.daysLate(termDays()),
                    [id](double amount, const QString& reason) {
                        Repository().addCharge(*id, amount, reason);
                    });
    }

    // The page's own actions, then the late charge and the payment.
    QList<AppListAction> actionsOf(const Row& row) {
        const AccountWords& said = words();
        return leadingActions(row) +
               QList<AppListAction>{
                   {QStringLiteral("gavel"),
                    said.chargeAction.isEmpty() ? said.chargeButton : said.chargeAction,
                    AppColorRole::warning, [this, row] { guarded(this, [&] { addCharge(row); }); }},
                   {QStringLiteral("payments"), said.payAction, AppColorRole::accent,
                    [this, row] { guarded(this, [&] { pay(row); }); }}};
    }
    QList<AppListAction> actionsOf(const Line& line) { return actionsOf(line.row); }

    // The lines after the filter and the search, in the order read.
    QList<Line> visibleLines() const {
        return visibleAccountLines(lines_, filter(), searchField()->text());
    }
    const QList<Line>& lines() const { return lines_; }
    // The rows read, in their order.
    QList<Row> rows() const {
        QList<Row> rows;
        rows.reserve(lines_.size());
        for (const Line& line : lines_)
            rows.append(line.row);
        return rows;
    }
    AppDataList<Line>* list() const { return list_; }

protected:
    AccountRowsPage(const QString& moduleLabel, const AccountWords& words, const Setup& setup,
                    QWidget* parent)
        : AccountPage(moduleLabel, words, parent),
          documentOf_(setup.documentOf),
          read_(setup.read) {
        list_ = new AppDataList<Line>(columnsOf(words, setup));
        list_->setEmpty(new AppEmptyState(QStringLiteral("search_off"),
                                          QStringLiteral("Nada coincide"),
                                          QStringLiteral("Cambiá el filtro o la búsqueda.")));
        list_->setActions([this](const Line& line) { return actionsOf(line.row); },
                          setup.actionsWidth);
        list_->setOnTap([this](const Line& line) { guarded(this, [&] { showDetail(line.row); }); });
        placeList(list_);
    }

    // The actions before the late charge and the payment; none by default.
    virtual QList<AppListAction> leadingActions(const Row&) { return {}; }
    // An action under the statement's lists, built from what closes it with an answer.
    virtual QWidget* statementExtra(const Row&, const std::function<void(const QVariant&)>&) {
        return nullptr;
    }
    virtual void statementAnswered(const Row&, const QVariant&) {}
    // After a payment is stored, before the page reloads.
    virtual void paid(const Row&, const Payment&) {}
    // Reads on the UI thread's company, with the term, what the page needs
    // besides the rows; what it returns runs just before the rows show.
    virtual std::function<void()> readBesides() { return {}; }

    void showRows() override {
        const QList<Line> shown = visibleLines();
        showFigures(shown.size(), owedOf(shown), !lines_.isEmpty());
        list_->setVisible(!lines_.isEmpty());
        list_->setRows(shown);
    }

private:
    // Reads the rows off the UI thread, each due `termDays` after it was
    // made; `taken` runs on the UI thread just before they show.
    void readLines(int termDays, std::function<void()> taken) {
        loads().template run<QList<Line>>(
            [termDays, read = read_, documentOf = documentOf_](AppDb& db, TaskProgress&) {
                const QDateTime now = Clock::now();
                QList<Line> lines;
                for (Row& row : (Repository(&db).*read)()) {
                    const AccountDocument document = documentOf(row);
                    lines.append(Line::of(std::move(row), termDays, now, document));
                }
                return lines;
            },
            [this, termDays, taken = std::move(taken)](QList<Line> lines) {
                guarded(this, [&] {
                    lines_ = std::move(lines);
                    if (taken)
                        taken();
                    showRead(termDays, totals());
                });
            },
            [this](const QString& sentence) { loadFailed(sentence); });
    }

    // The party and the document, each under its word; then the due date,
    // the total with its charges, what was paid and the balance.
    static QList<AppColumn<Line>> columnsOf(const AccountWords& words, const Setup& setup) {
        const auto documentOf = setup.documentOf;
        const bool hiddenOnCard = setup.onCards == CardFigures::dueAndBalance;
        return {
            {.header = words.party,
             .cell =
                 [documentOf, dress = setup.dressParty](const Line& line) {
                     AppCell cell{.text = documentOf(line.row).party, .bold = true};
                     dress(cell, line);
                     return cell;
                 },
             .flex = 4,
             .cardTitle = true},
            {.header = words.document,
             .cell =
                 [documentOf](const Line& line) {
                     const AccountDocument document = documentOf(line.row);
                     return AppCell{.text = document.alsoSearched.isEmpty() ? document.reference
                                                                            : document.alsoSearched,
                                    .subtitle = dayOf(document.date)};
                 },
             .flex = 3},
            {.header = QStringLiteral("Vence"),
             .cell =
                 [](const Line& line) { return dueCell(line.due, line.daysLate, line.overdue); },
             .whole = true},
            {.header = QStringLiteral("Total"),
             .cell =
                 [documentOf](const Line& line) {
                     AppCell cell{.text = Money::format(documentOf(line.row).total)};
                     if (line.row.charges > 0) {
                         cell.subtitle = QStringLiteral("+") + Money::format(line.row.charges);
                         cell.subtitleInk = AppColorRole::warning;
                     }
                     return cell;
                 },
             .rightAligned = true,
             .hiddenOnCard = hiddenOnCard,
             .whole = true},
            {.header = words.paid,
             .cell =
                 [documentOf](const Line& line) {
                     return AppCell{.text = Money::format(documentOf(line.row).paid),
                                    .ink = AppColorRole::teal};
                 },
             .rightAligned = true,
             .hiddenOnCard = hiddenOnCard,
             .whole = true},
            {.header = QStringLiteral("Saldo"),
             .cell =
                 [](const Line& line) {
                     return AppCell{
                         .text = Money::format(line.row.owed()),
                         .ink = line.overdue ? AppInk(AppColorRole::danger) : AppColorRole::text,
                         .bold = true};
                 },
             .rightAligned = true,
             .whole = true},
        };
    }

    AccountTotals totals() const {
        QList<Line> late;
        AccountTotals totals{.all = {owedOf(lines_), lines_.size()}};
        QSet<QString> parties;
        for (const Line& line : lines_) {
            if (line.overdue)
                late.append(line);
            totals.charges += line.row.charges;
            parties.insert(documentOf_(line.row).party);
        }
        totals.late = {owedOf(late), late.size()};
        totals.parties = parties.size();
        return totals;
    }

    AccountDocument (*documentOf_)(const Row&);
    QList<Row> (Repository::*read_)() const;
    QList<Line> lines_;
    AppDataList<Line>* list_ = nullptr;
};
