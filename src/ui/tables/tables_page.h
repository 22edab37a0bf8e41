#pragma once

#include "data/models/pending_line.h"
#include "data/models/table_state.h"
#include "data/sales/table_repository.h"
#include "ui/shared/pages/counter_page.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

struct KitchenRound;

// The module "Mesas": the dining room with every table as a card, by zone.
// From here a waiter opens a table's order on the selling screen, sends its
// new lines to the kitchen and the bar, moves an order onto another table,
// frees a table, splits its bill and sets the room up.
class TablesPage : public CounterPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Mesas");
    // Above this width the three figures stand in one row.
    static constexpr int kStatsInRowAbove = 1000;
    static constexpr int kCardGap = 14;

    // `goTo` shows a module of the shell by its label.
    explicit TablesPage(std::function<void(const QString&)> goTo, QWidget* parent = nullptr);

    void load() override;
    void openTable(const TableState& table);
    void startMerge(const TableState& table);
    void mergeInto(const TableState& target);
    void cancelMerge();
    void freeTable(const TableState& table);
    void splitBill(const TableState& table);
    void sendKitchenTicket(const TableState& table);
    void setUpRoom();

    // The zones of the floor trimmed, each once, in character order.
    static QStringList zonesOf(const QList<TableState>& floor);
    static QString elapsedText(std::chrono::milliseconds elapsed);
    static int columnsFor(int width);

    const QList<TableState>& floor() const { return floor_; }
    std::optional<qint64> mergeSource() const { return mergeSource_; }
    int columns() const { return columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* header();
    QWidget* stats();
    QWidget* joiningBanner();
    QWidget* emptyState();
    void addFloor();
    QWidget* grid(const QList<TableState>& tables);
    QString userName() const;
    void showKitchenTicket(const KitchenRound& round);

    std::function<void(const QString&)> goTo_;
    TableRepository tables_;
    QList<TableState> floor_;
    std::optional<qint64> mergeSource_;

    int columns_ = 0;
    bool statsInRow_ = false;
};
