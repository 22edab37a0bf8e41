/*
 * Keeps one list of live toasts, oldest first, shared by all windows, and stacks them by their
 * position in it. Every public way of showing a toast ends in present, which makes room, appends
 * the new host and calls place. A host gets forget as its callback; that drops it from the list
 * and calls place again so the rest move up. The list holds guarded pointers, because a window
 * that is destroyed takes its toasts with it.
 */
#include "ui/shared/feedback/app_toast.h"

#include "ui/shared/feedback/toast_host.h"

#include <QApplication>
#include <QPointer>

namespace {
constexpr int kEdge = 18;
constexpr int kStep = 78;

QList<QPointer<ToastHost>>& liveList() {
    static QList<QPointer<ToastHost>> hosts;
    return hosts;
}
}  // namespace

void AppToast::show(QWidget* context, const QString& message, const QString& title,
                    ToastType type) {
    present(context, message, title, type, {});
}

void AppToast::withAction(QWidget* context, const QString& message, const QString& title,
                          ToastType type, const ToastAction& action) {
    present(context, message, title, type, action);
}

void AppToast::present(QWidget* context, const QString& message, const QString& title,
                       ToastType type, const ToastAction& action) {
    QWidget* overlay = context ? context->window() : QApplication::activeWindow();
    if (!overlay)
        return;
    QList<QPointer<ToastHost>>& hosts = liveList();
    // Hosts that died with their window are dropped first, so they neither count towards the limit
    // nor push out a living toast.
    hosts.removeAll(nullptr);
    // Leaves at most two, so the list holds three once the new host is appended.
    while (hosts.size() >= kMaxVisible) {
        ToastHost* oldest = hosts.takeFirst();
        if (oldest) {
            oldest->hide();
            oldest->deleteLater();
        }
    }
    auto* host = new ToastHost(overlay, message, title, type, &AppToast::forget, action);
    hosts.append(host);
    // Placed before it is shown, so the toast already has its resting position when it appears.
    place();
    host->show();
    host->raise();
}

void AppToast::forget(ToastHost* host) {
    liveList().removeAll(host);
    host->hide();
    // Deletion is deferred because the host holds this function as its callback and may still be
    // running its own code.
    host->deleteLater();
    place();
}

void AppToast::place() {
    const QList<QPointer<ToastHost>>& hosts = liveList();
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        ToastHost* host = hosts[i];
        if (!host)
            continue;
        // The index in the list is the row: tops at 18, 96 and 174 px, the newest lowest. In a
        // 1000 px window a host 376 px wide has a 360 px card, placed at x = 622.
        const int slot = static_cast<int>(std::clamp<qsizetype>(i, 0, kMaxVisible - 1));
        const int inner = host->width() - 16;  // the card without its shadow room
        host->setRestingPosition(
            QPoint(host->parentWidget()->width() - kEdge - inner, kEdge + kStep * slot));
    }
}

QList<ToastHost*> AppToast::live() {
    QList<ToastHost*> hosts;
    for (const QPointer<ToastHost>& host : liveList())
        if (host)
            hosts << host.data();
    return hosts;
}

void AppToast::success(QWidget* context, const QString& message, const QString& title) {
    show(context, message, title, ToastType::success);
}

void AppToast::error(QWidget* context, const QString& message, const QString& title) {
    show(context, message, title, ToastType::error);
}

void AppToast::info(QWidget* context, const QString& message, const QString& title) {
    show(context, message, title, ToastType::info);
}

void AppToast::warning(QWidget* context, const QString& message, const QString& title) {
    show(context, message, title, ToastType::warning);
}
