/*
 * Queues the focus change with a zero timer tied to the field, so it is dropped if the field is
 * deleted first.
 */
#include "ui/shared/inputs/focus_on_show.h"

#include <QLineEdit>
#include <QTimer>

void focusOnShow(QWidget* field) {
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

void focusSelectedOnShow(QLineEdit* field) {
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        field->selectAll();
    });
}
