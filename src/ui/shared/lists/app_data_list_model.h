#pragma once

#include "ui/shared/lists/app_cell.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <optional>

// One column of a data list, without its row type.
struct AppColumnSpec {
    QString header;
    int flex = 3;
    std::optional<double> width;  // fixed width; flex is then not used
    bool rightAligned = false;
    bool cardTitle = false;
    bool hiddenOnCard = false;
    // Never shortened: as wide as its widest shown cell, the flex columns share the rest.
    bool whole = false;
};

// Reaches the rows of a data list by position.
struct AppListSource {
    std::function<int()> count;
    std::function<AppCell(int row, int column)> cell;
    std::function<QList<AppListAction>(int row)> actions;  // empty when the list has none
    std::function<void(int row)> onTap;                    // empty when rows do not react
    QString actionsHeader;                                 // over the actions column
};

// The shown rows of a data list (the first `shown` of the source).
class AppDataListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    AppDataListModel(const AppListSource* source, const QList<AppColumnSpec>* columns,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int shown() const { return shown_; }
    void reset(int shown);
    void grow(int shown);
    // The actions column, after the data columns, when the list has actions.
    bool hasActionsColumn() const { return static_cast<bool>(source_->actions); }
    bool isActionsColumn(int column) const;

private:
    const AppListSource* source_;
    const QList<AppColumnSpec>* columns_;
    int shown_ = 0;
};
