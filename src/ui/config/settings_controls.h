#pragma once

#include "ui/shared/layout/app_responsive_widget.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

#include <functional>

class AppIconTile;
class AppNoticeBox;
class AppLabel;
class AppSwitch;
class QBoxLayout;

// A setting switched on or off: its icon in a small square (accent when on,
// amber when on and `warning`, grey when off), the title over the
// explanation and the switch. A tap anywhere on the row flips it.
class SettingsSwitchTile : public QWidget {
    Q_OBJECT
public:
    SettingsSwitchTile(const QString& icon, const QString& title, const QString& subtitle,
                       bool value, std::function<void(bool)> onChanged, bool warning = false,
                       QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const;
    void setSubtitle(const QString& subtitle);
    AppSwitch* toggle() const { return switch_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintIcon(bool on);

    AppIconTile* tile_;
    AppLabel* subtitle_;
    AppSwitch* switch_;
    bool warning_;
};

// A tinted note with an icon: accent by default, amber for a warning.
AppNoticeBox* settingsInfoBox(const QString& icon, const QString& text,
                              AppInk ink = AppColorRole::accent);

// A small grey icon before a small grey wrapped text.
QWidget* settingsHintLine(const QString& icon, const QString& text);

// A small grey wrapped text.
QWidget* settingsHint(const QString& text);

// A read-only row: the label in small grey type in a column 170 wide, then
// the value in bold type that can be selected and copied (monospaced with
// `mono`), "—" when empty. On a phone-sized window the value goes under the
// label.
class SettingsAboutRow : public AppResponsiveWidget {
    Q_OBJECT
public:
    SettingsAboutRow(const QString& label, const QString& value, bool mono = false,
                     QWidget* parent = nullptr);

protected:
    void phoneChanged(bool phone) override;

private:
    QBoxLayout* line_;
    AppLabel* label_;
};

QWidget* settingsAboutRow(const QString& label, const QString& value, bool mono = false);
