/*
 * Stacks two empty states in one layout and has showFor display exactly one; until its first call
 * neither has been hidden here.
 */
#include "ui/shared/lists/list_empty_states.h"

#include <QVBoxLayout>

ListEmptyStates::ListEmptyStates(QWidget* none, QWidget* noMatches, QWidget* parent)
    : QWidget(parent), none_(none), noMatches_(noMatches) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(none_);
    layout->addWidget(noMatches_);
}

void ListEmptyStates::showFor(bool holdsNothing) {
    none_->setVisible(holdsNothing);
    noMatches_->setVisible(!holdsNothing);
}
