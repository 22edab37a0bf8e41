#include "db/error_sentence.h"

#include "core/user_error.h"
#include "db/db_error.h"

#include <QtGlobal>

namespace {

const QString kUnexpected = QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo.");

}  // namespace

QString errorSentence(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const UserError& e) {
        message = e.message();
    } catch (const DbError& e) {
        message = e.userMessage();
    } catch (const std::exception& e) {
        // A library's own text is English and says nothing to a shop: it goes
        // to the log, the user reads the general sentence.
        qWarning("Unexpected failure: %s", e.what());
    } catch (...) {
        qWarning("Unexpected failure of an unknown kind");
    }
    if (message.trimmed().isEmpty())
        return kUnexpected;
    return message;
}
