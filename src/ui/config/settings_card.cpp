/*
 * Common base of the settings cards: it builds the heading and ties controls to values. A change
 * in a bound field is written to the card's draft and sent up with edited; setDraft brings the
 * page's draft back, and refresh copies values into the controls without announcing them. Live
 * switches skip the draft and write their setting directly. Derived cards add controls to body()
 * and run fill themselves, since a virtual call from this constructor would not reach their
 * version.
 */
#include "ui/config/settings_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr AppIconTile::Look kHeadTile{40, 21, 11, 0.12};

}  // namespace

SettingsCard::SettingsCard(const SettingsDraft& draft, const QString& icon, const QString& title,
                           const QString& subtitle, QWidget* trailing)
    : draft_(draft), column_(new QVBoxLayout(this)), body_(new QVBoxLayout) {
    QVBoxLayout* column = column_;
    setNarrow(false);
    column->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new AppIconTile(icon, AppColorRole::accent, kHeadTile), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = wrappedLabel(title, {17, 700});
    texts->addWidget(titleLabel);
    auto* subtitleLabel = wrappedLabel(subtitle, {12.5, 400, AppColorRole::muted});
    texts->addWidget(subtitleLabel);
    head->addLayout(texts, 1);
    if (trailing)
        head->addWidget(trailing, 0, Qt::AlignVCenter);
    column->addLayout(head);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(12);
    column->addLayout(body_);
}

void SettingsCard::setNarrow(bool narrow) {
    narrow_ = narrow;
    const int side = narrow ? 12 : 18;
    column_->setContentsMargins(side, 16, side, 18);
}

// Assigns into the existing object, so the addresses kept by the bound fields stay valid.
void SettingsCard::setDraft(const SettingsDraft& draft) {
    draft_ = draft;
}

void SettingsCard::announceEdit() {
    Q_EMIT edited(draft_);
}

void SettingsCard::refresh() {
    for (const auto& [edit, target] : bound_) {
        // Without the blocker, setText would fire the binding and announce an edit the user never
        // made.
        const QSignalBlocker quiet(edit);
        edit->setText(*target);
    }
    for (const auto& [area, target] : boundAreas_) {
        const QSignalBlocker quiet(area);
        area->setPlainText(*target);
    }
    for (const auto& [row, setting] : liveSwitches_)
        row->setChecked(*setting);
    fill();
}

// The target must live as long as the card, normally as part of its draft, because its address is
// kept. textChanged is used rather than textEdited so that text set by code reaches the draft too.
AppInput* SettingsCard::field(QString& target, const QString& label,
                              const AppInputOptions& options) {
    auto* edit = new QLineEdit(target);
    bound_.append({edit, &target});
    connect(edit, &QLineEdit::textChanged, this, [this, &target](const QString& text) {
        target = text;
        announceEdit();
    });
    return appInput(edit, label, options);
}

// Compares addresses, not contents, so two empty fields are still told apart. The function must
// return a reference into the draft it is given; a copy would match nothing. Text areas are not
// searched.
QLineEdit* SettingsCard::editOf(
    const std::function<const QString&(const SettingsDraft&)>& value) const {
    const QString* wanted = &value(draft_);
    for (const auto& [edit, target] : bound_)
        if (target == wanted)
            return edit;
    return nullptr;
}

AppTextArea* SettingsCard::textArea(QString& target, const QString& label, int minLines,
                                    int maxLines) {
    auto* area = new AppTextArea(label, minLines, maxLines);
    QPlainTextEdit* edit = area->field();
    // Set before the connection, so the starting text is not announced as an edit.
    edit->setPlainText(target);
    boundAreas_.append({edit, &target});
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, &target] {
        target = edit->toPlainText();
        announceEdit();
    });
    return area;
}

SettingsSwitchTile* SettingsCard::liveSwitch(const QString& icon, const QString& title,
                                             const QString& subtitle, bool& setting,
                                             std::function<void()> after, bool warning) {
    auto* row = new SettingsSwitchTile(
        icon, title, subtitle, setting,
        [&setting, after = std::move(after)](bool on) {
            // Stored before the follow-up runs, so that it sees the new value.
            setting = on;
            if (after)
                after();
        },
        warning);
    liveSwitches_.append({row, &setting});
    return row;
}
