#pragma once

#include <QList>
#include <QString>

class QWidget;
class ToastHost;

enum class ToastType { success, error, info, warning };

// Short messages that float over the top-right corner of the window for three
// seconds and then fade. At most three at once; a fourth pushes the oldest out.
// Never blocks, never throws.
class AppToast {
public:
    static constexpr int kMaxVisible = 3;
    static constexpr int kDisplayMs = 3000;
    static constexpr int kFadeMs = 220;

    // Shows over the window of `context`, or over the active window when
    // `context` is null; with no window at all nothing is shown.
    static void show(QWidget* context, const QString& message, const QString& title = {},
                     ToastType type = ToastType::success);
    static void success(QWidget* context, const QString& message, const QString& title = {});
    static void error(QWidget* context, const QString& message, const QString& title = {});
    static void info(QWidget* context, const QString& message, const QString& title = {});
    static void warning(QWidget* context, const QString& message, const QString& title = {});

    // The toasts on screen, oldest first.
    static QList<ToastHost*> live();

private:
    static void place();
    static void forget(ToastHost* host);
};
