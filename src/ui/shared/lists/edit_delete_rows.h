#pragma once

#include "ui/shared/actions/guarded.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/edit_delete_actions.h"

#include <QString>

#include <functional>

class QWidget;

// One action at the end of a list row: its tooltip and what it does to the row.
template <typename Row>
struct RowAction {
    QString text;
    std::function<void(const Row&)> run;
};

// Whether a tap on a row edits it.
enum class RowTap { nothing, edits };

// Gives each row of `list` the edit and delete actions of `editDeleteActions`
// over a copy of the row, each run guarded over `page`, as a tap that edits is.
template <typename Row>
void setEditDeleteRows(AppDataList<Row>* list, QWidget* page, const RowAction<Row>& edit,
                       const RowAction<Row>& remove, RowTap tap = RowTap::nothing) {
    list->setActions([page, edit, remove](const Row& row) {
        return editDeleteActions(
            page, edit.text, [run = edit.run, row] { run(row); }, remove.text,
            [run = remove.run, row] { run(row); });
    });
    if (tap == RowTap::edits)
        list->setOnTap(
            [page, run = edit.run](const Row& row) { guarded(page, [&] { run(row); }); });
}
