/*
 * Keeps a base page at index 0 and at most one page above it.
 */
#include "ui/shared/layout/page_stack.h"

#include <QStackedLayout>
#include <QWidget>

PageStack::PageStack(QWidget* host, QWidget* base)
    : QObject(host), stack_(new QStackedLayout(host)) {
    stack_->addWidget(base);
}

void PageStack::push(QWidget* page) {
    pop();
    pushed_ = page;
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
}

void PageStack::pop() {
    // The guarded pointer is also null when the page was deleted elsewhere.
    if (!pushed_)
        return;
    stack_->setCurrentIndex(0);
    stack_->removeWidget(pushed_);
    pushed_->deleteLater();
    pushed_ = nullptr;
}
