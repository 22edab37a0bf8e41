#pragma once

#include <QAbstractButton>

#include <functional>

class AppLabel;

// An on/off toggle drawn as a track with a round knob.
class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A setting that is on or off: a bold title, a muted line under it and the
// switch at the right end. Without a change action the switch is disabled
// and still shows its value.
class AppSwitchRow : public QWidget {
    Q_OBJECT
public:
    AppSwitchRow(const QString& title, const QString& subtitle, bool value,
                 std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    void setChecked(bool checked);
    AppSwitch* toggle() const { return switch_; }

private:
    AppSwitch* switch_;
};
