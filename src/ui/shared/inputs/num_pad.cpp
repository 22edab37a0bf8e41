/*
 * Builds a keypad that edits the text of a separate line field. The digit, backspace, clear and
 * amount buttons lead to type(), backspace(), clear() and set(), which work out the whole new text
 * and give it to write(), the one place that changes the field and then calls onChanged. The text
 * is read from the field at each press, so the keys carry on from whatever it holds. None of the
 * buttons takes the focus, so tapping them leaves it where it was.
 */
#include "ui/shared/inputs/num_pad.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kKeyHeight = 52;
// The key shows an icon in place of this character, which serves as its object name for button().
const QString kBackspace = QStringLiteral("⌫");

// The colours are read when this is called, so the sheet goes stale with a change of theme; key()
// builds it again each time.
QString keyCss(bool muted) {
    const QColor text = AppTheme::color(AppColorRole::text);
    const QColor line = AppTheme::color(AppColorRole::line);
    const QColor face = muted ? AppTheme::tint(AppTheme::color(AppColorRole::muted), 0.16)
                              : AppTheme::color(AppColorRole::surface);
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3;"
               " border-radius: 12px; font-size: 22px; font-weight: 600; }"
               "QPushButton:pressed { background: %4; }")
        .arg(AppTheme::css(face),
             AppTheme::css(muted ? AppTheme::textColor(AppColorRole::muted) : text),
             AppTheme::css(line),
             AppTheme::css(AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.18)));
}

}  // namespace

NumPad::NumPad(QLineEdit* field, Options options, QWidget* parent)
    : QWidget(parent), field_(field), options_(std::move(options)) {
    auto* column = columnLayout(this, 8);
    if (!options_.chips.isEmpty()) {
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(chips, 8);
        for (const double amount : std::as_const(options_.chips))
            flow->addWidget(chip(amount));
        column->addWidget(chips);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const QStringList rows = {QStringLiteral("789"), QStringLiteral("456"), QStringLiteral("123")};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            // The row and column pick the digit: row 0, column 2 is "9". The lambda keeps its own
            // copy, as this one ends with the loop's turn.
            const QString digit = rows.at(r).at(c);
            grid->addWidget(key(digit, [this, digit] { type(digit); }), r, c);
        }
    // The corner key types a point when decimals are allowed and two zeros when not, which turns
    // "5" into "500".
    const QString extra = options_.decimals ? QStringLiteral(".") : QStringLiteral("00");
    grid->addWidget(key(
                        extra, [this, extra] { type(extra); }, true),
                    3, 0);
    grid->addWidget(key(QStringLiteral("0"), [this] { type(QStringLiteral("0")); }), 3, 1);
    grid->addWidget(key(
                        kBackspace, [this] { backspace(); }, true, QStringLiteral("backspace")),
                    3, 2);
    column->addLayout(grid);

    QPushButton* bottom = nullptr;
    // The bottom place holds one button: the caller's action when there is one, otherwise the key
    // that empties the field.
    if (options_.onApply) {
        const QString label =
            options_.applyLabel.isEmpty() ? QStringLiteral("Aplicar") : options_.applyLabel;
        bottom = new AppPrimaryButton(QStringLiteral("check"), label, options_.onApply,
                                      AppColorRole::accent, this);
    } else {
        bottom = appOutlinedButton(
            QStringLiteral("Borrar"), [this] { clear(); }, QStringLiteral("clear"), this);
    }
    bottom->setFocusPolicy(Qt::NoFocus);
    bottom->setMinimumHeight(48);
    column->addWidget(bottom);
}

QPushButton* NumPad::key(const QString& label, const std::function<void()>& action, bool muted,
                         const QString& icon) {
    auto* button = new QPushButton(icon.isEmpty() ? label : QString(), this);
    // The name is the label even when an icon replaces the text, so button() can find the key.
    button->setObjectName(label);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(kKeyHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both the style sheet and the icon have their colours baked in, so they are made again
    // together when the theme changes.
    AppTheme::follow(button, [button, muted, icon] {
        button->setStyleSheet(keyCss(muted));
        if (!icon.isEmpty())
            button->setIcon(AppIcon::icon(icon, AppTheme::textColor(AppColorRole::muted), 24));
    });
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

QPushButton* NumPad::chip(double amount) {
    const QString text = chipText(amount);
    QPushButton* button = appOutlinedButton(
        text, [this, amount] { set(amount); }, {}, this);
    button->setObjectName(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Searches at all depths, since the chips sit in a widget of their own, and answers the first
// match or nullptr. An empty `text` is not compared with the shown text, or it would match the
// backspace key, which shows only an icon.
QPushButton* NumPad::button(const QString& text) const {
    for (QPushButton* candidate : findChildren<QPushButton*>())
        if (candidate->objectName() == text || (!text.isEmpty() && candidate->text() == text))
            return candidate;
    return nullptr;
}

// 100 gives "100" and 12.5 gives "12.50". The 'f' format keeps large amounts free of exponents,
// which matters because set() writes this same text into the field.
QString NumPad::chipText(double amount) {
    if (amount == std::trunc(amount))
        return QString::number(amount, 'f', 0);
    return QString::number(amount, 'f', 2);
}

// The callback comes after the new text is in place, so it can read the field. setText does not
// emit textEdited, so a listener to that signal alone would miss these changes.
void NumPad::write(const QString& text) {
    field_->setText(text);
    if (options_.onChanged)
        options_.onChanged();
}

void NumPad::type(const QString& key) {
    const QString text = field_->text();
    // A second point is refused, so "12.5" stays as it is and onChanged is not called.
    if (key == u'.' && (!options_.decimals || text.contains(u'.')))
        return;
    // A lone zero gives way to a digit but stays before a point: "0" and "7" make "7", "0" and "."
    // make "0.", and "10" and "0" make "100". Keys add at the end, wherever the cursor is.
    write(text == u'0' && key != u'.' ? key : text + key);
}

void NumPad::backspace() {
    const QString text = field_->text();
    // An empty field has nothing to remove, so onChanged is not called either.
    if (text.isEmpty())
        return;
    write(text.chopped(1));
}

// Unlike backspace(), this calls onChanged even when the field is already empty.
void NumPad::clear() {
    write(QString());
}

// Replaces the amount instead of adding to it: with 50 in the field, the chip for 100 leaves 100.
void NumPad::set(double amount) {
    write(chipText(amount));
}
