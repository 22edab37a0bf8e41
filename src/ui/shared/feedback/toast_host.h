#pragma once

#include "ui/shared/feedback/app_toast.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QVariantAnimation;

// One toast on screen: a card with the kind's tinted icon chip, the title and
// message, an action's button when it has one, and a close cross. Fades and
// slides in, dismisses itself after the display time, fades out and then
// reports through onDismissed.
class ToastHost : public QWidget {
    Q_OBJECT
public:
    ToastHost(QWidget* overlay, const QString& message, const QString& title, ToastType type,
              std::function<void(ToastHost*)> onDismissed, const ToastAction& action = {});

    ToastType type() const { return type_; }
    const QString& message() const { return message_; }
    bool isClosing() const { return closing_; }
    QAbstractButton* closeButton() const { return close_; }
    // Null without an action.
    QAbstractButton* actionButton() const { return action_; }

    // Where the toast rests once it has slid in.
    void setRestingPosition(const QPoint& position);
    void dismiss();

    static QString iconFor(ToastType type);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keeps the toast at the right edge when the window is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyProgress(double progress);
    double currentProgress() const;
    QColor accent() const;

    QString message_;
    ToastType type_;
    std::function<void(ToastHost*)> onDismissed_;
    QGraphicsOpacityEffect* opacity_;
    QVariantAnimation* animation_;
    QAbstractButton* close_;
    QAbstractButton* action_ = nullptr;
    QPoint resting_;
    bool closing_ = false;
};
