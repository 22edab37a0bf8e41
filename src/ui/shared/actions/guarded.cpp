#include "ui/shared/actions/guarded.h"

#include "core/user_error.h"
#include "db/db_error.h"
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
    } catch (const UserError& error) {
        message = error.message();
    } catch (const DbError& error) {
        message = error.userMessage();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.");
    }
    if (message.trimmed().isEmpty())
        message = QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.");
    AppToast::error(stillThere ? stillThere.data() : nullptr, titlePrefix + message);
    return false;
}
