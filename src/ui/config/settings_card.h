#pragma once

#include "ui/config/settings_draft.h"
#include "ui/shared/app_box.h"
#include "ui/shared/app_input.h"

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
// Every card works on the page's one draft, so a card shown both in its
// section and in the overview is the same card with the same values.
class SettingsCard : public AppBox {
    Q_OBJECT
public:
    SettingsCard(SettingsDraft& draft, const QString& icon, const QString& title,
                 const QString& subtitle, QWidget* trailing = nullptr);

    // Puts the draft's values into the card's controls, after a load.
    void refresh();
    // Another card changed the draft (the ISV rate, the SAR switch).
    virtual void draftChanged() {}
    // The page's save stored everything (after the commit).
    virtual void saved() {}

Q_SIGNALS:
    // The user changed a value of the draft.
    void edited();

protected:
    QVBoxLayout* body() const { return body_; }
    SettingsDraft& draft() const { return draft_; }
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
    SettingsDraft& draft_;
    QVBoxLayout* body_;
    QList<QPair<QLineEdit*, QString*>> bound_;
    QList<QPair<QPlainTextEdit*, QString*>> boundAreas_;
    QList<QPair<SettingsSwitchTile*, bool*>> liveSwitches_;
};
