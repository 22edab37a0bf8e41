#pragma once

#include <QWidget>

#include <functional>

// Wraps a child so that a tap on it calls onTap. Without onTap it is inert and
// keeps the parent's pointer.
class AppTappable : public QWidget {
    Q_OBJECT
public:
    AppTappable(std::function<void()> onTap, QWidget* child, QWidget* parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return static_cast<bool>(onTap_); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    bool pressed_ = false;
};
