#pragma once

#include <QWidget>

class ShellSidebar;

// The phone layout's drawer: the sidebar, 260 wide, sliding over the shell
// from the left above a dimmed backdrop; a tap on the backdrop closes it.
class ShellDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;

    explicit ShellDrawer(QWidget* parent);

    ShellSidebar* sidebar() const { return sidebar_; }
    void open();
    bool isOpen() const { return isVisible(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitParent();

    ShellSidebar* sidebar_;
};
