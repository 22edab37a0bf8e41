#pragma once

#include "ui/shared/lists/app_data_list_view.h"

#include <QList>

#include <functional>

// One column of `AppDataList<T>`: its header and how a row's cell is drawn.
template <typename T>
struct AppColumn {
    QString header;
    std::function<AppCell(const T&)> cell;
    int flex = 3;
    std::optional<double> width = std::nullopt;
    bool rightAligned = false;
    bool cardTitle = false;
    bool hiddenOnCard = false;
    bool whole = false;  // see AppColumnSpec
};

// The muted "#" column of the row's position, counted from 1 and left off
// the cards; `T` carries it as `position`.
template <typename T>
AppColumn<T> positionColumn() {
    return {.header = QStringLiteral("#"),
            .cell =
                [](const T& row) {
                    return AppCell{.text = QString::number(row.position),
                                   .ink = AppColorRole::muted};
                },
            .hiddenOnCard = true,
            .whole = true};
}

// The adaptive list over rows of type T. The page filters and orders the rows
// and hands them over with `setRows`; a list of another length starts again
// at 50 shown rows.
template <typename T>
class AppDataList : public AppDataListView {
public:
    explicit AppDataList(const QList<AppColumn<T>>& columns, QWidget* parent = nullptr)
        : AppDataListView(specs(columns), parent) {
        for (const AppColumn<T>& column : columns)
            cells_.append(column.cell);
        source().count = [this] { return static_cast<int>(rows_.size()); };
        source().cell = [this](int row, int column) { return cells_[column](rows_[row]); };
    }

    const QList<T>& rows() const { return rows_; }
    // What row `row` shows in `column`, as it is drawn.
    AppCell cellAt(int row, int column) const { return cells_.at(column)(rows_.at(row)); }
    void setRows(QList<T> rows) {
        rows_ = std::move(rows);
        rowsChanged();
    }

    void setActions(std::function<QList<AppListAction>(const T&)> actions, int width = 96) {
        if (actions)
            source().actions = [this, actions](int row) { return actions(rows_[row]); };
        else
            source().actions = nullptr;
        setActionsWidth(width);
        callbacksChanged();
    }

    // The words over the actions column; none by default.
    void setActionsHeader(const QString& header) {
        source().actionsHeader = header;
        callbacksChanged();
    }

    void setOnTap(std::function<void(const T&)> onTap) {
        if (onTap)
            source().onTap = [this, onTap](int row) { onTap(rows_[row]); };
        else
            source().onTap = nullptr;
        callbacksChanged();
    }

private:
    static QList<AppColumnSpec> specs(const QList<AppColumn<T>>& columns) {
        QList<AppColumnSpec> found;
        for (const AppColumn<T>& column : columns)
            found.append({column.header, column.flex, column.width, column.rightAligned,
                          column.cardTitle, column.hiddenOnCard, column.whole});
        return found;
    }

    QList<std::function<AppCell(const T&)>> cells_;
    QList<T> rows_;
};
