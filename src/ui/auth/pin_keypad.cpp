/*
 * Builds the sign-in keys and reports taps as signals, keeping no typed text itself. The digit
 * buttons stay in fixed grid cells and setOrder only changes their labels; a tap emits whatever
 * label the key carries then. Colours and icons come from applyLook, which the constructor
 * registers with AppTheme::follow.
 */
#include "ui/auth/pin_keypad.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>

PinKeypad::PinKeypad(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    for (int i = 0; i < 10; ++i) {
        QPushButton* key = makeKey({});
        // The label is read at the moment of the tap, so reordering the digits needs no new
        // connections.
        connect(key, &QPushButton::clicked, this, [this, key] { Q_EMIT digitTapped(key->text()); });
        digitKeys_ << key;
        if (i < 9)
            grid->addWidget(key, i / 3, i % 3);
        else
            grid->addWidget(key, 3, 1);
    }
    backspace_ = makeKey({});
    backspace_->setObjectName(QStringLiteral("PinBackspace"));
    backspace_->setToolTip(QStringLiteral("Borrar"));
    connect(backspace_, &QPushButton::clicked, this, &PinKeypad::backspaceTapped);
    grid->addWidget(backspace_, 3, 0);
    submit_ = makeKey({});
    submit_->setObjectName(QStringLiteral("PinSubmit"));
    submit_->setToolTip(QStringLiteral("Entrar"));
    connect(submit_, &QPushButton::clicked, this, &PinKeypad::submitTapped);
    grid->addWidget(submit_, 3, 2);
    // The keys were made without text, and digitTapped would carry an empty string until an order
    // is set.
    setOrder(digitOrder(false));
    AppTheme::follow(this, [this] { applyLook(); });
}

QStringList PinKeypad::digitOrder(bool shuffled) {
    QStringList digits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                          QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                          QStringLiteral("0")};
    // Shuffling only permutes the list, so each digit still appears exactly once.
    if (shuffled)
        std::shuffle(digits.begin(), digits.end(), *QRandomGenerator::global());
    return digits;
}

// Labels the keys by position, left to right and top to bottom, with the tenth entry on the bottom
// key. A shorter list leaves the remaining keys with their old labels, and entries past the tenth
// get no key, though order_ keeps the whole list.
void PinKeypad::setOrder(const QStringList& digits) {
    order_ = digits;
    for (qsizetype i = 0; i < digitKeys_.size() && i < digits.size(); ++i)
        digitKeys_[i]->setText(digits[i]);
}

void PinKeypad::setBusy(bool busy) {
    // Only submit is blocked; the digit keys and backspace keep emitting while busy, so the
    // receiver decides what to do with those taps.
    submit_->setEnabled(!busy);
}

// Searches by the current label, so the same digit may give another button after setOrder; returns
// null when no key shows it.
QPushButton* PinKeypad::digitKey(const QString& digit) const {
    for (QPushButton* key : digitKeys_) {
        if (key->text() == digit)
            return key;
    }
    return nullptr;
}

QPushButton* PinKeypad::makeKey(const QString& text) {
    auto* key = new QPushButton(text, this);
    key->setFixedSize(kKeyWidth, kKeyHeight);
    // Keys never take the focus: the physical keyboard talks to the screen.
    key->setFocusPolicy(Qt::NoFocus);
    key->setCursor(Qt::PointingHandCursor);
    return key;
}

// Rebuilds the style sheets and icons together, because both have the theme's colours baked in as
// plain values and would otherwise keep the old ones.
void PinKeypad::applyLook() {
    const QColor text = AppTheme::color(AppColorRole::text);
    const QString keyCss =
        QStringLiteral(
            "QPushButton { background: %1; color: %2; border: 1px solid %3; "
            "border-radius: 14px; font-size: 22px; font-weight: 700; padding: 0; }"
            "QPushButton:pressed { background: %4; }")
            .arg(AppTheme::css(AppTheme::colors().softSurface), AppTheme::css(text),
                 AppTheme::css(AppTheme::color(AppColorRole::line)),
                 AppTheme::css(AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.16)));
    for (QPushButton* key : digitKeys_)
        key->setStyleSheet(keyCss);
    backspace_->setStyleSheet(keyCss);
    backspace_->setIcon(AppIcon::icon(QStringLiteral("backspace"), text, 22));
    backspace_->setIconSize(QSize(22, 22));
    const QColor accent = AppTheme::color(AppColorRole::accent);
    // Submit has its own sheet with a paler disabled background, which is how setBusy(true)
    // becomes visible.
    submit_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 14px; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(AppTheme::css(accent), AppTheme::css(AppTheme::tint(accent, 0.4))));
    submit_->setIcon(AppIcon::icon(QStringLiteral("arrow_forward"), Qt::white, 24));
    submit_->setIconSize(QSize(24, 24));
}
