/*
 * Turns a command line into one action and an exit code. The first argument picks the command, the
 * argument count is checked, and a helper does the work through RecoveryKeyFile and
 * RecoveryKeyPair. Helpers report trouble by throwing, and run alone turns exceptions into
 * messages and exit codes. Results go to one stream and explanations to the other, so the output
 * can be piped.
 */
#include "recovery/recovery_tool.h"

#include "core/user_error.h"
#include "recovery/recovery_key_file.h"
#include "recovery/recovery_key_pair.h"

#include <exception>

namespace {

// The usage text spells these names out by hand, so renaming a command means changing both places.
const QString kKeyGen = QStringLiteral("keygen");
const QString kPublicKey = QStringLiteral("public-key");
const QString kSign = QStringLiteral("sign");
// Used both to parse the typed date and to echo it back, so the person sees the day in the form
// they typed.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Wrong or missing arguments: answered with the usage after the message.
class UsageError : public UserError {
public:
    using UserError::UserError;
};

}  // namespace

// Expects the arguments without the program name, which main strips. A wrong command or argument
// count ends in kBadUsage with the usage text; a value that is refused later, such as an
// impossible date, ends in kRefused with its message alone.
int RecoveryTool::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    try {
        if (arguments.isEmpty())
            throw UsageError(QStringLiteral("Falta el comando."));
        const QString& command = arguments.first();
        const QStringList rest = arguments.mid(1);
        if (command == kKeyGen) {
            // The count must be checked before rest.at(), which requires an index within the list.
            // For example, "sign" with only a file and an id leaves two entries where three are
            // wanted, and ends with exit code 2.
            expectArguments(command, rest, 1,
                            QStringLiteral("el archivo donde guardar la clave secreta, que no "
                                           "tiene que existir"));
            makeKeyPair(rest.at(0), out, err);
        } else if (command == kPublicKey) {
            expectArguments(command, rest, 1, QStringLiteral("el archivo de la clave secreta"));
            printPublicKey(rest.at(0), out);
        } else if (command == kSign) {
            expectArguments(command, rest, 3,
                            QStringLiteral("el archivo de la clave secreta, el código del equipo "
                                           "y la fecha de la tienda (aaaa-mm-dd)"));
            signCode(rest.at(0), rest.at(1), rest.at(2), out, err);
        } else if (command == QLatin1String("help") || command == QLatin1String("--help")) {
            // Usage that was asked for is a result, so it goes to out and the exit code is kDone;
            // after a mistake the same text goes to err.
            out << usage();
        } else {
            throw UsageError(QStringLiteral("No conozco el comando «%1».").arg(command));
        }
        return kDone;
    } catch (const UsageError& e) {
        err << e.message() << "\n\n" << usage();
        return kBadUsage;
    } catch (const UserError& e) {
        err << e.message() << '\n';
        return kRefused;
    } catch (const std::exception& e) {
        err << QStringLiteral("No se pudo terminar: ") << e.what() << '\n';
        return kRefused;
    }
}

QString RecoveryTool::usage() {
    return QStringLiteral(
        "Uso:\n"
        "  tavrin_recovery_tool keygen <archivo>\n"
        "      Hace un par de claves nuevo: guarda la clave secreta en <archivo> (sólo tu\n"
        "      usuario puede leerlo) y escribe la clave pública, tal como la toma\n"
        "      -DTAVRIN_RECOVERY_PUBLIC_KEY al compilar.\n"
        "  tavrin_recovery_tool public-key <archivo>\n"
        "      Vuelve a escribir la clave pública de la clave secreta de <archivo>.\n"
        "  tavrin_recovery_tool sign <archivo> <código del equipo> <aaaa-mm-dd>\n"
        "      Escribe el código de desbloqueo de ese equipo para esa fecha de la tienda;\n"
        "      sirve ese día, el anterior y el siguiente.\n");
}

void RecoveryTool::expectArguments(const QString& command, const QStringList& arguments,
                                   qsizetype wanted, const QString& whatItTakes) {
    if (arguments.size() < wanted)
        throw UsageError(
            QStringLiteral("Al comando %1 le faltan datos: lleva %2.").arg(command, whatItTakes));
    if (arguments.size() > wanted)
        throw UsageError(QStringLiteral("Al comando %1 le sobran datos: lleva sólo %2.")
                             .arg(command, whatItTakes));
}

void RecoveryTool::makeKeyPair(const QString& path, QTextStream& out, QTextStream& err) {
    const RecoveryKeyPair pair = RecoveryKeyPair::generate();
    // Saved before anything is printed: if the write throws, no public key appears that could end
    // up in a build without its secret key being kept.
    RecoveryKeyFile::write(path, pair);
    err << QStringLiteral(
               "La clave secreta quedó en «%1», que sólo tu usuario puede leer. Guardala con "
               "una copia fuera del repositorio: sin ella no se pueden dar códigos a los "
               "programas hechos con esta clave pública, que va a continuación (compilá con "
               "-DTAVRIN_RECOVERY_PUBLIC_KEY=<clave pública>):\n")
               .arg(path);
    // The two streams buffer separately; flushing here puts the explanation ahead of the key it
    // announces when both go to a terminal.
    err.flush();
    out << pair.publicKeyBase64() << '\n';
}

void RecoveryTool::printPublicKey(const QString& path, QTextStream& out) {
    // The public key is not stored on its own: it is derived again from the secret key file, so it
    // matches what keygen printed.
    out << RecoveryKeyFile::read(path).publicKeyBase64() << '\n';
}

void RecoveryTool::signCode(const QString& path, const QString& installationId, const QString& date,
                            QTextStream& out, QTextStream& err) {
    // The id and date are checked before the key file is opened, so a typing mistake is reported
    // without loading the secret key.
    const QString id = installationIdOf(installationId);
    const QDate day = dateOf(date);
    const RecoveryKeyPair pair = RecoveryKeyFile::read(path);
    // Shows the id after clean-up and the parsed date, which are the very values signed below.
    err << QStringLiteral(
               "Código de desbloqueo del equipo %1 para el %2 (sirve ese día, el "
               "anterior y el siguiente):\n")
               .arg(id, day.toString(kDateFormat));
    err.flush();
    out << pair.code(id, day) << '\n';
}

// The id as the program draws it: its letters are capitals, so one dictated
// and typed in small letters is the same id.
QString RecoveryTool::installationIdOf(const QString& typed) {
    // For example, " ab12 " becomes "AB12". Blank input becomes empty and is refused below.
    const QString id = typed.trimmed().toUpper();
    if (id.isEmpty())
        throw UserError(
            QStringLiteral("Falta el código del equipo: es el que la pantalla "
                           "«Olvidé el PIN» del programa pide mandar."));
    return id;
}

QDate RecoveryTool::dateOf(const QString& typed) {
    const QDate date = QDate::fromString(typed.trimmed(), kDateFormat);
    // An impossible day such as 2026-02-30 gives an invalid date, just as text in another format
    // does.
    if (!date.isValid())
        throw UserError(QStringLiteral("La fecha «%1» no sirve: escribila como aaaa-mm-dd, "
                                       "por ejemplo 2026-12-17.")
                            .arg(typed));
    return date;
}
