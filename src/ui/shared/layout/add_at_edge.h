#pragma once

#include <Qt>

class QBoxLayout;
class QWidget;

// Puts `widget` in `row` at its end when `align` holds Qt::AlignRight, else at
// its start, at its own width whatever the row's.
void addAtEdge(QBoxLayout* row, QWidget* widget, Qt::Alignment align);
