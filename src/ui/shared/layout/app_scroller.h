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
};
