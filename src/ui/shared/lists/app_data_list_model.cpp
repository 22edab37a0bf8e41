/*
 * Serves the first `shown_` rows of an `AppListSource` to Qt views, asking the source for a cell
 * on each request and storing no row data itself. The source and the columns are held by pointer
 * and must outlive the model. `reset` announces replaced rows or callbacks, while `grow` announces
 * more rows of the same data.
 */
#include "ui/shared/lists/app_data_list_model.h"

AppDataListModel::AppDataListModel(const AppListSource* source, const QList<AppColumnSpec>* columns,
                                   QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(columns) {}

int AppDataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

int AppDataListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(columns_->size()) + (hasActionsColumn() ? 1 : 0);
}

bool AppDataListModel::isActionsColumn(int column) const {
    return hasActionsColumn() && column == columns_->size();
}

QVariant AppDataListModel::data(const QModelIndex& index, int role) const {
    // The source's `cell` knows only the data columns, so the actions column has to be ruled out
    // before it is called.
    if (!index.isValid() || isActionsColumn(index.column()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return source_->cell(index.row(), index.column()).text;
    return {};
}

QVariant AppDataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (isActionsColumn(section)) {
        if (role == Qt::DisplayRole)
            return source_->actionsHeader;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
        return {};
    }
    if (section >= columns_->size())
        return {};
    const AppColumnSpec& column = columns_->at(section);
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (column.rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void AppDataListModel::reset(int shown) {
    beginResetModel();
    shown_ = shown;
    endResetModel();
}

// Growing from 50 to 80 announces rows 50 to 79 as inserted and leaves the earlier ones alone. A
// count that is not larger is ignored, since the inserted range would be empty.
void AppDataListModel::grow(int shown) {
    if (shown <= shown_)
        return;
    beginInsertRows({}, shown_, shown - 1);
    shown_ = shown;
    endInsertRows();
}
