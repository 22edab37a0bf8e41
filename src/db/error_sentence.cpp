#include "db/error_sentence.h"

#include "core/user_error.h"
#include "db/db_error.h"

QString errorSentence(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const UserError& e) {
        message = e.message();
    } catch (const DbError& e) {
        message = e.userMessage();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    if (message.trimmed().isEmpty())
        return QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.");
    return message;
}
