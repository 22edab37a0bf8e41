/*
 * Paints the combo box with its text cut to the style's edit field, and keeps the tooltip in step.
 * Both measure against textRoom, so the tooltip appears when the text is wider than its room.
 */
#include "ui/shared/inputs/app_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

AppComboBox::AppComboBox(QWidget* parent) : QComboBox(parent) {
    setProperty("elidesText", true);
    connect(this, &QComboBox::currentTextChanged, this, [this] { updateTip(); });
}

QRect AppComboBox::textRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                   this);
}

void AppComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only the copy in the style option is shortened; currentText() stays whole for callers and
    // the tooltip.
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom().width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void AppComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateTip();
}

// Runs on a new choice and on a resize, as either can change whether the text fits.
void AppComboBox::updateTip() {
    const bool cut = fontMetrics().horizontalAdvance(currentText()) > textRoom().width();
    setToolTip(cut ? currentText() : QString());
}
