/*
 * Wraps a QLineEdit in a column of caption, field, helper and error line, and checks what is
 * typed. watch and watchName store what to check and connect textChanged to showAsTyped, which
 * shows a refusal without moving the focus. checkedNumber and checkedName serve a form that reads
 * the field: they go through accept, which also focuses a refused field. Prefix and suffix are
 * children of the field itself, so placeAffixes has to run again when its size or their text
 * changes.
 */
#include "ui/shared/inputs/app_input.h"

#include "core/typed_name.h"
#include "core/typed_number.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kAffixInset = 13;
}

AppInput::AppInput(QLineEdit* field, const QString& label, const AppInputOptions& options,
                   QWidget* parent)
    : QWidget(parent), field_(field) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = columnLayout(this, 5);
    if (!label.isEmpty()) {
        auto* caption = new AppLabel(label, {13, 600}, this);
        // A long caption wraps on a narrow window instead of widening the form.
        caption->setKeepsEveryLine(true);
        label_ = caption;
        label_->setBuddy(field_);
        column->addWidget(label_);
    }
    field_->setProperty("appInput", true);
    field_->setMinimumHeight(42);
    field_->setPlaceholderText(options.hint);
    column->addWidget(field_);
    if (!options.helper.isEmpty()) {
        auto* helper = new AppLabel(options.helper, {10.5, 400, AppColorRole::muted}, this);
        // Like the caption, a long helper wraps instead of widening the form.
        helper->setKeepsEveryLine(true);
        column->addWidget(helper);
    }
    // While hidden, the error line takes no room in the column.
    error_ = everyLineLabel(QString(), {12, 500, AppColorRole::danger}, this);
    error_->hide();
    column->addWidget(error_);
    if (!options.prefix.isEmpty())
        prefix_ = affix(options.prefix);
    if (!options.suffix.isEmpty())
        suffix_ = affix(options.suffix);
    // No layout manages the affixes, so the filter follows the field's resizes. The call below
    // already reserves their text margins.
    field_->installEventFilter(this);
    placeAffixes();
}

QLabel* AppInput::affix(const QString& text) {
    auto* affix = new AppLabel(text, {14, 600, AppColorRole::muted}, field_);
    // Clicks pass through to the field, which still takes the focus and places the cursor.
    affix->setAttribute(Qt::WA_TransparentForMouseEvents);
    return affix;
}

void AppInput::setSuffix(const QString& text) {
    if (suffix_) {
        static_cast<AppLabel*>(suffix_)->setText(text);
    } else {
        suffix_ = affix(text);
        // A child added to a parent that is already on screen stays hidden until shown; the
        // constructor's affixes appear together with the field.
        suffix_->show();
    }
    placeAffixes();
}

// Starts from the field's present margins, so a side without an affix keeps its own. In a field of
// 300 by 42, a suffix of 20 by 20 goes to x = 300 - 13 - 20 = 267 and y = 11, with a right margin
// of 22; a prefix of that size goes to x = 13, with a left margin of 18.
void AppInput::placeAffixes() {
    QMargins margins = field_->textMargins();
    if (prefix_) {
        prefix_->adjustSize();
        prefix_->move(kAffixInset, (field_->height() - prefix_->height()) / 2);
        margins.setLeft(prefix_->width() - 2);
    }
    if (suffix_) {
        suffix_->adjustSize();
        suffix_->move(field_->width() - kAffixInset - suffix_->width(),
                      (field_->height() - suffix_->height()) / 2);
        margins.setRight(suffix_->width() + 2);
    }
    field_->setTextMargins(margins);
}

void AppInput::setError(const QString& sentence) {
    error_->setText(sentence);
    error_->setVisible(!sentence.isEmpty());
}

AppInput* AppInput::of(QLineEdit* field) {
    return field ? qobject_cast<AppInput*>(field->parentWidget()) : nullptr;
}

// The sentence reaches accept as a present refusal, so the focus moves even when it is empty.
void AppInput::refuse(const QString& sentence) {
    accept(sentence);
}

QString AppInput::errorText() const {
    // isHidden follows setError even while the window is not on screen, when isVisible would be
    // false.
    return error_->isHidden() ? QString() : error_->text();
}

void AppInput::watchAmount() {
    watch(TypedRule::amount().signedValue().optional());
}

void AppInput::watch(const TypedRule& rule) {
    rule_ = rule;
    // watch and watchName share this one connection, however often they are called, so a keystroke
    // is checked once.
    connect(field_, &QLineEdit::textChanged, this, &AppInput::showAsTyped, Qt::UniqueConnection);
    showAsTyped(field_->text());
}

void AppInput::watchName(const QString& what) {
    nameWhat_ = what;
    connect(field_, &QLineEdit::textChanged, this, &AppInput::showAsTyped, Qt::UniqueConnection);
    showAsTyped(field_->text());
}

// A number rule wins over a name when both are set; with neither, nothing is refused.
std::optional<QString> AppInput::refusalOf(const QString& text) const {
    if (rule_)
        return TypedValue::refusalOf(text, *rule_);
    if (nameWhat_)
        return TypedName::refusalOf(text, *nameWhat_);
    return std::nullopt;
}

void AppInput::showAsTyped(const QString& text) {
    // An empty field is not told off while it is being filled in.
    setError(text.trimmed().isEmpty() ? QString() : refusalOf(text).value_or(QString()));
}

bool AppInput::accept(const std::optional<QString>& refusal) {
    setError(refusal.value_or(QString()));
    if (refusal)
        field_->setFocus(Qt::OtherFocusReason);
    return !refusal;
}

// The reading holds either a number or the refusal text. accept returns true just for the number,
// which makes the last std::get valid. Without a rule, value() throws.
std::optional<double> AppInput::checkedNumber() {
    const std::variant<double, QString> reading = TypedValue::read(field_->text(), rule_.value());
    if (!accept(std::get_if<QString>(&reading) ? std::optional(std::get<QString>(reading))
                                               : std::nullopt))
        return std::nullopt;
    return std::get<double>(reading);
}

std::optional<QString> AppInput::checkedName() {
    if (!accept(refusalOf(field_->text())))
        return std::nullopt;
    return field_->text().trimmed();
}

bool AppInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::Resize)
        placeAffixes();
    return QWidget::eventFilter(watched, event);
}

AppInput* appInput(QLineEdit* field, const QString& label, const AppInputOptions& options) {
    return new AppInput(field, label, options);
}

AppInput* appMoneyInput(QLineEdit* field, const QString& label, const AppInputOptions& options) {
    // The hint suggests a keyboard but does not restrict what can be typed; the watched rule does
    // the refusing.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppInput* input = appInput(field, label, options);
    input->watchAmount();
    return input;
}

QWidget* appComboInput(QComboBox* box, const QString& label) {
    auto* decorated = new QWidget;
    auto* column = columnLayout(decorated, 5);
    auto* caption = everyLineLabel(label, {13, 600}, decorated);
    caption->setBuddy(box);
    column->addWidget(caption);
    box->setProperty("appInput", true);
    box->setMinimumHeight(42);
    // Narrower than its longest entry when the room is short (phones).
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    column->addWidget(box);
    return decorated;
}
