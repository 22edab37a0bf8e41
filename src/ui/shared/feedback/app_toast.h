#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class ToastHost;

enum class ToastType { success, error, info, warning };

// The one button a toast may carry besides its close cross.
struct ToastAction {
    QString label;
    std::function<void()> run;
};

// Short messages that float over the top-right corner of the window for three
// seconds and then fade. At most three at once; a fourth pushes the oldest out.
// Never blocks, never throws.
class AppToast {
public:
    static constexpr int kMaxVisible = 3;
    static constexpr int kDisplayMs = 3000;
    // A toast with an action stays long enough to reach its button.
    static constexpr int kActionDisplayMs = 8000;
    static constexpr int kFadeMs = 220;

    // Shows over the window of `context`, or over the active window when
    // `context` is null; with no window at all nothing is shown.
    static void show(QWidget* context, const QString& message, const QString& title = {},
                     ToastType type = ToastType::success);
    static void success(QWidget* context, const QString& message, const QString& title = {});
    static void error(QWidget* context, const QString& message, const QString& title = {});
    static void info(QWidget* context, const QString& message, const QString& title = {});
    static void warning(QWidget* context, const QString& message, const QString& title = {});
    // With the action's button under the message: a tap runs it and closes the toast.
    static void withAction(QWidget* context, const QString& message, const QString& title,
                           ToastType type, const ToastAction& action);

    // The toasts on screen, oldest first.
    static QList<ToastHost*> live();

private:
    static void present(QWidget* context, const QString& message, const QString& title,
                        ToastType type, const ToastAction& action);
    static void place();
    static void forget(ToastHost* host);
};
