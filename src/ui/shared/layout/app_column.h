#pragma once

#include <QList>

class QWidget;

// Widgets stacked in a column without margins, `spacing` apart; with
// `stretchAtEnd` they keep to the top of a taller column.
QWidget* appColumn(const QList<QWidget*>& children, int spacing, bool stretchAtEnd = false);
