#pragma once

#include <QAbstractButton>

// One module of the sidebar, 42 high: its icon and, unless collapsed, its
// label on one line. The selected entry is filled with the accent colour.
class SidebarItem : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 42;

    SidebarItem(const QString& icon, const QString& selectedIcon, const QString& label,
                QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setCollapsed(bool collapsed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString icon_;
    QString selectedIcon_;
    bool selected_ = false;
    bool collapsed_ = false;
    bool hovered_ = false;
};
