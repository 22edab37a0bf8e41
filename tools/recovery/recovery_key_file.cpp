/*
 * Stores a key pair's secret key as one base64 line and rebuilds the pair from it. Writing refuses
 * an existing path and deletes a file it could not finish. Reading accepts text only if it decodes
 * to the exact key length and RecoveryKeyPair then confirms that the halves match. Failures
 * handled here leave as UserError with a message that names the path.
 */
#include "recovery/recovery_key_file.h"

#include "core/user_error.h"

#include <QDir>
#include <QFile>

namespace {

// Far more than a key's line: a bigger file is something else.
constexpr qint64 kMaxFileBytes = 1024;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

void RecoveryKeyFile::write(const QString& path, const RecoveryKeyPair& pair) {
    QFile file(path);
    // This check gives the clear message; NewOnly below still makes the open fail if the file
    // appears in between.
    if (file.exists())
        throw UserError(QStringLiteral("Ya existe «%1»: keygen no reemplaza un archivo, porque "
                                       "perder una clave secreta es no poder dar más códigos a "
                                       "los programas hechos con ella. Elegí otro nombre.")
                            .arg(shown(path)));
    // Created with these permissions, never widened first and narrowed later.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw UserError(
            QStringLiteral("No se pudo crear «%1»: %2.").arg(shown(path), file.errorString()));
    const QByteArray line = pair.secretKey().toBase64() + '\n';
    // QFile buffers, so a full disk may show only at the flush.
    if (file.write(line) != line.size() || !file.flush()) {
        // Copied first, because close() resets the error string.
        const QString error = file.errorString();
        file.close();
        // A leftover partial file would make a retry with the same name fail as already existing.
        QFile::remove(path);
        throw UserError(QStringLiteral("No se pudo escribir la clave secreta en «%1»: %2.")
                            .arg(shown(path), error));
    }
}

RecoveryKeyPair RecoveryKeyFile::read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw UserError(QStringLiteral("No existe «%1»: escribí la ruta del archivo que creó "
                                       "keygen.")
                            .arg(shown(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("No se pudo leer la clave secreta «%1»: %2.")
                            .arg(shown(path), file.errorString()));
    // The 64 key bytes make 88 base64 characters. Strict decoding stops at any foreign character,
    // so the final newline has to be trimmed first.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        file.read(kMaxFileBytes + 1).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != RecoveryKeyPair::kSecretKeyBytes)
        throw UserError(QStringLiteral("«%1» no es una clave secreta de recuperación: tiene que "
                                       "ser la línea que escribió keygen.")
                            .arg(shown(path)));
    // The length was checked above, so an empty result here means mismatched halves.
    std::optional<RecoveryKeyPair> pair = RecoveryKeyPair::fromSecretKey(decoded.decoded);
    if (!pair)
        throw UserError(QStringLiteral("La clave secreta de «%1» está dañada: sus dos mitades no "
                                       "se corresponden. Usá tu copia de seguridad.")
                            .arg(shown(path)));
    return *pair;
}
