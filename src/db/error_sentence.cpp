/*
 * Rethrows the stored exception so that the catch clauses can sort it by type, with the general
 * ones last. The pointer must hold an exception, because rethrowing a null one is undefined.
 */
#include "db/error_sentence.h"

#include "core/user_error.h"
#include "db/db_error.h"

#include <QtGlobal>

QString errorSentence(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const UserError& e) {
        message = e.message();
    } catch (const DbError& e) {
        if (e.fromEngine())
            qWarning("Database failure: %s", e.what());
        message = e.userMessage();
    } catch (const std::exception& e) {
        // A library's own text is English and means nothing to a shop.
        qWarning("Unexpected failure: %s", e.what());
    } catch (...) {
        qWarning("Unexpected failure of an unknown kind");
    }
    // Also covers the last two branches, which leave the message empty.
    if (message.trimmed().isEmpty())
        return QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.");
    return message;
}
