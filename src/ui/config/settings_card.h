#pragma once

#include "ui/config/settings_draft.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"

#include <QList>
#include <QPair>

#include <functional>

class AppTextArea;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class SettingsSwitchTile;

// One card of the settings page: an icon tile, a bold title over a muted
// explanation, an optional switch at the right, then the card's controls.
// A card edits a copy of the page's draft and hands it up with every change;
// the page hands the resulting draft to every card again, so all copies stay
// the same.
class SettingsCard : public AppBox {
    Q_OBJECT
public:
    SettingsCard(const SettingsDraft& draft, const QString& icon, const QString& title,
                 const QString& subtitle, QWidget* trailing = nullptr);

    // On a phone the card keeps less room at its sides for its controls.
    virtual void setNarrow(bool narrow);
    // The page's draft after a load, a save or a change in any card; the
    // controls stay as they are.
    void setDraft(const SettingsDraft& draft);
    // Puts the draft's values into the card's controls, after a load.
    void refresh();
    // Another card changed the draft (the ISV rate, the SAR switch).
    virtual void draftChanged() {}
    // The page's save stored everything (after the commit).
    virtual void saved() {}
    // The card's field bound to the value `value` picks out of its draft, or null.
    QLineEdit* editOf(const std::function<const QString&(const SettingsDraft&)>& value) const;

Q_SIGNALS:
    // The user changed a value: the whole draft as this card now has it.
    void edited(const SettingsDraft& draft);

protected:
    bool isNarrow() const { return narrow_; }

    QVBoxLayout* body() const { return body_; }
    const SettingsDraft& draft() const { return draft_; }
    SettingsDraft& draft() { return draft_; }
    // Hands the card's draft up after the card changed it.
    void announceEdit();
    // A labelled text field whose every edit goes into `target`.
    AppInput* field(QString& target, const QString& label, const AppInputOptions& options = {});
    // A labelled text field of `minLines` to `maxLines` lines that takes line
    // breaks, bound like `field`.
    AppTextArea* textArea(QString& target, const QString& label, int minLines, int maxLines);
    // A switch row on a live setting of the process: a flip sets it, then
    // runs `after`; `refresh` shows the setting again.
    SettingsSwitchTile* liveSwitch(const QString& icon, const QString& title,
                                   const QString& subtitle, bool& setting,
                                   std::function<void()> after = {}, bool warning = false);
    // The card's own controls beyond its bound text fields.
    virtual void fill() {}

private:
    bool narrow_ = false;
    SettingsDraft draft_;
    QVBoxLayout* column_;
    QVBoxLayout* body_;
    QList<QPair<QLineEdit*, QString*>> bound_;
    QList<QPair<QPlainTextEdit*, QString*>> boundAreas_;
    QList<QPair<SettingsSwitchTile*, bool*>> liveSwitches_;
};
