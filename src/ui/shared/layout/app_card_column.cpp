/*
 * Gives a card's column its margins: 20 at the sides and bottom, 18 on top.
 */
#include "ui/shared/layout/app_card_column.h"

#include "ui/shared/layout/box_layouts.h"

QVBoxLayout* appCardColumn(QWidget* card, int spacing) {
    return columnLayout(card, spacing, QMargins(20, 18, 20, 20));
}
