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

// The account page over rows of type `Row` (see AccountLine), stored by a
// `Repository` (payments, charges and their removal by the document's id):
// it reads the rows off the UI thread, filters and searches them, adds up its
// tiles, and takes each document's payment, late charge and statement. The
// page gives the columns of whom and which document, its own actions before
// the charge and the payment, and what it adds to the statement and after a
// payment.
template <typename Row, typename Repository>
class AccountRowsPage : public AccountPage {
public:
    using Line = AccountLine<Row>;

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
            document, figuresOf(document, row.charges, row.owed()),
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
        const AccountDialogTexts& words = texts().dialogs;
        return leadingActions(row) +
               QList<AppListAction>{
                   {QStringLiteral("gavel"), words.chargeAction, AppColorRole::warning,
                    [this, row] { guarded(this, [&] { addCharge(row); }); }},
                   {QStringLiteral("payments"), words.payAction, AppColorRole::accent,
                    [this, row] { guarded(this, [&] { pay(row); }); }}};
    }
    QList<AppListAction> actionsOf(const Line& line) { return actionsOf(line.row); }

    // The lines after the filter and the search, in the order read.
    QList<Line> visibleLines() const {
        return visibleAccountLines(lines_, filter(), searchField()->text());
    }
    const QList<Line>& lines() const { return lines_; }
    AppDataList<Line>* list() const { return list_; }

protected:
    AccountRowsPage(const QString& moduleLabel, const AccountPageTexts& texts,
                    AccountDocument (*documentOf)(const Row&),
                    const QList<AppColumn<Line>>& columns, int actionsWidth, QWidget* parent)
        : AccountPage(moduleLabel, texts, parent), documentOf_(documentOf) {
        list_ = new AppDataList<Line>(columns);
        list_->setEmpty(new AppEmptyState(QStringLiteral("search_off"),
                                          QStringLiteral("Nada coincide"),
                                          QStringLiteral("Cambiá el filtro o la búsqueda.")));
        list_->setActions([this](const Line& line) { return actionsOf(line.row); }, actionsWidth);
        list_->setOnTap([this](const Line& line) { guarded(this, [&] { showDetail(line.row); }); });
        placeList(list_);
    }

    // The columns after whom and which document: the due date, the total
    // with its charges, what was paid (under `paidHeader`) and the balance;
    // the total and the paid left off the cards when `hiddenOnCard`.
    static QList<AppColumn<Line>> figureColumns(AccountDocument (*documentOf)(const Row&),
                                                const QString& paidHeader, bool hiddenOnCard) {
        return {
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
            {.header = paidHeader,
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

    // The actions before the late charge and the payment; none by default.
    virtual QList<AppListAction> leadingActions(const Row&) { return {}; }
    // An action under the statement's lists, built from what closes it with an answer.
    virtual QWidget* statementExtra(const Row&, const std::function<void(const QVariant&)>&) {
        return nullptr;
    }
    virtual void statementAnswered(const Row&, const QVariant&) {}
    // After a payment is stored, before the page reloads.
    virtual void paid(const Row&, const Payment&) {}

    // Reads the rows with `read` off the UI thread, each due `termDays` after
    // it was made; `taken` runs on the UI thread just before they show.
    void readLines(int termDays, QList<Row> (*read)(AppDb&), std::function<void()> taken = {}) {
        loads().template run<QList<Line>>(
            [termDays, read, documentOf = documentOf_](AppDb& db, TaskProgress&) {
                const QDateTime now = Clock::now();
                QList<Line> lines;
                for (Row& row : read(db)) {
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

    void showRows() override {
        const QList<Line> shown = visibleLines();
        showFigures(shown.size(), owedOf(shown), !lines_.isEmpty());
        list_->setVisible(!lines_.isEmpty());
        list_->setRows(shown);
    }

private:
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
    QList<Line> lines_;
    AppDataList<Line>* list_ = nullptr;
};
