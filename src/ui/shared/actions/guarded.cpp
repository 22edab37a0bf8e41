/*
 * Runs an action and reports whether it finished, turning whatever it throws into an error toast.
 */
#include "ui/shared/actions/guarded.h"

#include "db/error_sentence.h"
#include "ui/shared/feedback/app_toast.h"

#include <QPointer>
#include <QWidget>

bool guarded(QWidget* context, const std::function<void()>& action, const QString& titlePrefix) {
    // The action may close the page it was started from.
    const QPointer<QWidget> stillThere(context);
    QString message;
    try {
        action();
        return true;
    } catch (...) {
        message = errorSentence(std::current_exception());
    }
    // A page destroyed by the action leaves a null context here, not a dangling pointer.
    AppToast::error(stillThere ? stillThere.data() : nullptr, titlePrefix + message);
    return false;
}
