#pragma once

#include "data/models/held_order.h"
#include "data/models/table_state.h"
#include "data/sales/table_repository.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class AppDialog;
class AppSegmented;
class QVBoxLayout;

// Splits a table's bill over `context`: true when a part was charged, false
// after "Entendido", none when closed otherwise.
std::optional<bool> showSplitBillDialog(QWidget* context, const TableState& table);

// The body of the split: either the lines one person pays, charged at once
// as a sale of their own, or what each of several pays of one invoice.
class SplitBillDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxParts = 30;
    static inline const QString kItems = QStringLiteral("items");
    static inline const QString kEqual = QStringLiteral("iguales");

    SplitBillDialog(const TableState& table, QWidget* context, QWidget* parent = nullptr);

    // The frame whose main button and closing this body drives.
    void attach(AppDialog* dialog);

    void load();
    void setMode(const QString& mode);
    void toggle(qint64 lineId);
    void setParts(int parts);
    void cobrarParte();

    double total() const;
    double parte() const;
    const QString& mode() const { return mode_; }
    bool loading() const { return loading_; }
    int parts() const { return parts_; }
    const std::optional<HeldOrder>& order() const { return order_; }

private:
    void rebuild();
    void refreshAction();
    QWidget* porArticulos();
    QWidget* enPartesIguales();
    QWidget* linea(const HeldItem& item);
    QWidget* totalRow(const QString& label, double amount, const QString& name);

    TableState table_;
    QPointer<QWidget> context_;
    AppDialog* dialog_ = nullptr;
    TableRepository repo_;
    std::optional<HeldOrder> order_;
    bool loading_ = true;
    bool busy_ = false;
    bool charged_ = false;
    QString mode_ = kItems;
    QSet<qint64> selected_;
    int parts_ = 2;
    AppSegmented* modes_ = nullptr;
    QVBoxLayout* tab_;
};
