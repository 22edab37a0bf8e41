#pragma once

#include "ui/shared/lists/app_data_list_model.h"

#include <QStyledItemDelegate>

// What the table and card forms of a data list share: the row actions (hit
// test, tooltips, drawing) and the tap on a row.
class AppListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AppListDelegate(const AppListSource* source, const QList<AppColumnSpec>* columns,
                    QObject* parent);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the row's action tiles are, for a row drawn in `rowArea`.
    QList<QRect> actionRects(const QRect& rowArea, int row, qsizetype count) const;

protected:
    // The area the actions are laid out in (right-aligned, vertically centred).
    virtual QRect actionsArea(const QRect& rowArea) const = 0;
    void paintActions(QPainter& painter, const QRect& rowArea, int row, const QPoint& mouse) const;

    const AppListSource* source_;
    const QList<AppColumnSpec>* columns_;
};
