#pragma once

class QVBoxLayout;
class QWidget;

// Fills `page` edge to edge with a page that scrolls down, `margin` all round
// and `gap` between its widgets, and hands back that page's column: the frame
// of a module page that scrolls as a whole.
QVBoxLayout* scrollingColumn(QWidget* page, int margin = 24, int gap = 16);
