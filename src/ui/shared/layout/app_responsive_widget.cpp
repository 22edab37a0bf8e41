/*
 * Turns show and resize events into one notification, sent when the window's phone state differs
 * from the last one seen.
 */
#include "ui/shared/layout/app_responsive_widget.h"

#include "ui/shared/layout/screen_size_context.h"

AppResponsiveWidget::AppResponsiveWidget(QWidget* parent) : QWidget(parent) {}

void AppResponsiveWidget::recheck(bool force) {
    const int width = ScreenSizeContext::windowWidthOf(this);
    // Without a width known_ stays as it was, so a later event can still report the first state.
    if (width <= 0)
        return;
    const bool phone = ScreenSizeContext::isPhone(width);
    if (known_ && phone == phone_ && !force)
        return;
    known_ = true;
    // Stored before the call, so an override that reads isPhone() sees the new state.
    phone_ = phone;
    phoneChanged(phone);
}

void AppResponsiveWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    recheck();
}

void AppResponsiveWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    recheck();
}
