/*
 * Builds a row's edit and delete actions, whose callbacks own their function but hold `page` as a
 * plain pointer, so the page must outlive the actions returned.
 */
#include "ui/shared/lists/edit_delete_actions.h"

#include "ui/shared/actions/guarded.h"

QList<AppListAction> editDeleteActions(QWidget* page, const QString& editText,
                                       std::function<void()> edit, const QString& deleteText,
                                       std::function<void()> remove) {
    return {
        {QStringLiteral("edit"), editText, AppColorRole::accent,
         [page, edit = std::move(edit)] { guarded(page, edit); }},
        {QStringLiteral("delete"), deleteText, AppColorRole::danger,
         [page, remove = std::move(remove)] { guarded(page, remove); }},
    };
}
