/*
 * Turns a file's last error into a Spanish reason and logs the technical text beside it.
 * `reasonOf` picks the sentence from the error code and returns it through `told`, so each call
 * also writes a warning.
 */
#include "core/file_failure.h"

#include <QFileDevice>
#include <QtGlobal>

QString FileFailure::reasonOf(const QFileDevice& file) {
    QString reason;
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            reason = QStringLiteral("no hay permiso para usar ese archivo o su carpeta");
            break;
        case QFileDevice::ResourceError:
            reason = QStringLiteral("el disco está lleno o no responde");
            break;
        case QFileDevice::OpenError:
            reason = QStringLiteral("no se pudo abrir el archivo (revisá que la carpeta exista)");
            break;
        case QFileDevice::ReadError:
            reason = QStringLiteral("no se pudo leer el archivo");
            break;
        case QFileDevice::RemoveError:
            reason = QStringLiteral("no se pudo quitar el archivo (puede estar abierto en otro programa)");
            break;
        // Write errors land here, as does any other code without its own case, even when no error
        // is set.
        default:
            reason = QStringLiteral("no se pudo escribir en el disco");
            break;
    }
    return told(reason, file.fileName() + QStringLiteral(": ") + file.errorString());
}

QString FileFailure::told(const QString& sentence, const QString& detail) {
    // Both texts go in as arguments, so a percent sign in a file name is not read as a format.
    qWarning("%s (%s)", qUtf8Printable(sentence), qUtf8Printable(detail));
    return sentence;
}
