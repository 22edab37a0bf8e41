/*
 * Changes size and weight on a copy of the field's font, which keeps its family.
 */
#include "ui/shared/inputs/figure_font.h"

#include <QFont>
#include <QWidget>

void setFigureFont(QWidget* field, int px) {
    QFont big = field->font();
    big.setPixelSize(px);
    big.setBold(true);
    field->setFont(big);
}
