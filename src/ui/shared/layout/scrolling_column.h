#pragma once

class QVBoxLayout;
class QWidget;

// Fills `page` edge to edge with a page that scrolls down, `margin` all round
// and `gap` between its widgets, and hands back that page's column.
QVBoxLayout* scrollingColumn(QWidget* page, int margin, int gap);
