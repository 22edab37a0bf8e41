#pragma once

#include <QWidget>

// The decorated dark-blue background of the sidebar; child widgets lie on top.
class SidebarBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit SidebarBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
