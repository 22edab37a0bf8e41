#pragma once

#include <QObject>
#include <QPointer>

class QStackedLayout;
class QWidget;

// A page that shows one full page over itself (a designer, a repair's
// sheet): the base page stays alive underneath, keeping its state, and comes
// back when the page on top goes.
class PageStack : public QObject {
    Q_OBJECT
public:
    // Lays `host` out as the stack; `base` is shown until a page is pushed.
    PageStack(QWidget* host, QWidget* base);

    // Shows `page` over the base, replacing one pushed before.
    void push(QWidget* page);
    // Back to the base; the page on top is deleted once its events are done.
    void pop();
    // The page on top, or null.
    QWidget* pushed() const { return pushed_; }

private:
    QStackedLayout* stack_;
    QPointer<QWidget> pushed_;
};
