#pragma once

#include "ui/shared/actions/guarded.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_actions.h"

#include <QString>

#include <functional>

class QWidget;

// What a list's rows can have done to them: edited and deleted through the
// actions at the end of the row, and edited by a tap when `tapEdits`.
template <typename Row>
struct EditDeleteRows {
    std::function<void(const Row&)> edit;
    std::function<void(const Row&)> remove;
    QString editText = QStringLiteral("Editar");
    QString deleteText = QStringLiteral("Eliminar");
    bool tapEdits = false;
};

// Gives each row of `list` the edit and delete actions of `editDeleteActions`
// over a copy of the row, each run guarded over `page`, as its tap is.
template <typename Row>
void setEditDeleteRows(AppDataList<Row>* list, QWidget* page, const EditDeleteRows<Row>& rows) {
    list->setActions([page, edit = rows.edit, remove = rows.remove, editText = rows.editText,
                      deleteText = rows.deleteText](const Row& row) {
        return editDeleteActions(
            page, editText, [edit, row] { edit(row); }, deleteText, [remove, row] { remove(row); });
    });
    if (rows.tapEdits)
        list->setOnTap(
            [page, edit = rows.edit](const Row& row) { guarded(page, [&] { edit(row); }); });
}
