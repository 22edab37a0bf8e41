#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A frameless, see-through scroller (the content shows the colour of what lies
// behind it), scrolling one way only.
class AppScroller : public QScrollArea {
    Q_OBJECT
public:
    AppScroller(QWidget* content, Qt::Orientation orientation, QWidget* parent = nullptr);

    // A page that scrolls down: a column with `margin` all round and `gap`
    // between its widgets, handed back through `column`.
    static AppScroller* verticalPage(int margin, int gap, QVBoxLayout*& column);
    // A row too wide for a narrow window (a phone) that scrolls sideways
    // there instead of widening the page: as high as the row and its bar.
    static AppScroller* sideways(QWidget* row);

    // Keeps `strip` (a row that wraps, as tabs do) as wide whether or not the
    // page's bar shows: while the bar is hidden its room is a margin at the
    // strip's right, so a tap that makes the page scroll moves no tab.
    void keepWidthWithBar(QWidget* strip);
};
