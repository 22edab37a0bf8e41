#pragma once

#include <QAbstractButton>

// One entry of the settings navigation: icon and label, or the icon alone
// with the label as tooltip when compact. The selected entry is accent blue
// on a light accent fill; the others grey.
class SettingsNavItem : public QAbstractButton {
    Q_OBJECT
public:
    SettingsNavItem(const QString& icon, const QString& label, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setCompact(bool compact);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    bool selected_ = false;
    bool compact_ = false;
};
