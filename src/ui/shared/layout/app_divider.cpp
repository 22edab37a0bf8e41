/*
 * Fixes the line's height and sets a dynamic `divider` property on it.
 */
#include "ui/shared/layout/app_divider.h"

AppDivider::AppDivider(QWidget* parent) : QFrame(parent) {
    setProperty("divider", true);
    setFixedHeight(1);
}
