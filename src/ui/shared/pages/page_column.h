#pragma once

class QVBoxLayout;
class QWidget;

// Fills `page` with a scroller down and hands back its column, with
// `margin` all round and `gap` between its widgets: the frame of a module
// page that scrolls as a whole.
QVBoxLayout* scrollingPageColumn(QWidget* page, int margin = 24, int gap = 16);

// A column laid on `holder` without margins, `spacing` between its widgets.
QVBoxLayout* marginlessColumn(QWidget* holder, int spacing);
