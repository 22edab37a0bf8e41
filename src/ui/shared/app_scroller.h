#pragma once

#include <QScrollArea>

// A frameless, see-through scroller (the content shows the colour of what lies
// behind it), scrolling one way only.
class AppScroller : public QScrollArea {
    Q_OBJECT
public:
    AppScroller(QWidget* content, Qt::Orientation orientation, QWidget* parent = nullptr);
};
