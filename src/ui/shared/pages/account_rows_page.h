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

// The account page over rows of type `Row` (see AccountLine): it reads them
// off the UI thread, filters and searches them, and adds up its tiles. The
// page gives the columns of whom and which document, its actions and what
// a tap does.
template <typename Row>
class AccountRowsPage : public AccountPage {
public:
    using Line = AccountLine<Row>;

    // The lines after the filter and the search, in the order read.
    QList<Line> visibleLines() const {
        return visibleAccountLines(lines_, filter(), searchField()->text());
    }
    const QList<Line>& lines() const { return lines_; }
    AppDataList<Line>* list() const { return list_; }

protected:
    // What the page reads of each row: the text a search finds it by, and
    // the party that owes it or is owed it.
    struct RowWords {
        QString (*searched)(const Row&);
        QString (*party)(const Row&);
    };

    // The columns after whom and which document: the due date, the total
    // with its charges, what was paid (under `paidHeader`) and the balance;
    // the total and the paid left off the cards when `hiddenOnCard`.
    struct FigureColumns {
        QString paidHeader;
        double (*total)(const Row&);
        double (*paid)(const Row&);
        bool hiddenOnCard = false;
    };

    AccountRowsPage(const QString& moduleLabel, const AccountPageTexts& texts, RowWords words,
                    const QList<AppColumn<Line>>& columns, int actionsWidth, QWidget* parent)
        : AccountPage(moduleLabel, texts, parent), words_(words) {
        list_ = new AppDataList<Line>(columns);
        list_->setEmpty(new AppEmptyState(QStringLiteral("search_off"),
                                          QStringLiteral("Nada coincide"),
                                          QStringLiteral("Cambiá el filtro o la búsqueda.")));
        list_->setActions([this](const Line& line) { return actionsOfLine(line); }, actionsWidth);
        list_->setOnTap([this](const Line& line) { guarded(this, [&] { tapped(line); }); });
        placeList(list_);
    }

    static QList<AppColumn<Line>> figureColumns(const FigureColumns& figures) {
        return {
            {.header = QStringLiteral("Vence"),
             .cell =
                 [](const Line& line) { return dueCell(line.due, line.daysLate, line.overdue); },
             .whole = true},
            {.header = QStringLiteral("Total"),
             .cell =
                 [total = figures.total](const Line& line) {
                     AppCell cell{.text = Money::format(total(line.row))};
                     if (line.row.charges > 0) {
                         cell.subtitle = QStringLiteral("+") + Money::format(line.row.charges);
                         cell.subtitleInk = AppColorRole::warning;
                     }
                     return cell;
                 },
             .rightAligned = true,
             .hiddenOnCard = figures.hiddenOnCard,
             .whole = true},
            {.header = figures.paidHeader,
             .cell =
                 [paid = figures.paid](const Line& line) {
                     return AppCell{.text = Money::format(paid(line.row)),
                                    .ink = AppColorRole::teal};
                 },
             .rightAligned = true,
             .hiddenOnCard = figures.hiddenOnCard,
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

    virtual QList<AppListAction> actionsOfLine(const Line& line) = 0;
    virtual void tapped(const Line& line) = 0;

    // Reads the rows with `read` off the UI thread, each due `termDays` after
    // it was made; `taken` runs on the UI thread just before they show.
    void readLines(int termDays, QList<Row> (*read)(AppDb&), std::function<void()> taken = {}) {
        loads().template run<QList<Line>>(
            [termDays, read, searched = words_.searched](AppDb& db, TaskProgress&) {
                const QDateTime now = Clock::now();
                QList<Line> lines;
                for (Row& row : read(db))
                    lines.append(Line::of(std::move(row), termDays, now, searched));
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
        AccountTotals totals{.owed = owedOf(lines_), .documents = lines_.size()};
        QSet<QString> parties;
        for (const Line& line : lines_) {
            if (line.overdue)
                late.append(line);
            totals.charges += line.row.charges;
            parties.insert(words_.party(line.row));
        }
        totals.lateOwed = owedOf(late);
        totals.late = late.size();
        totals.parties = parties.size();
        return totals;
    }

    RowWords words_;
    QList<Line> lines_;
    AppDataList<Line>* list_ = nullptr;
};
