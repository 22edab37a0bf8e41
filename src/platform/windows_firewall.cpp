/*
 * Builds netsh commands for a rule named after each address and runs them in a PowerShell with
 * administrator rights. permitir and quitar make the argument lists, elevado wraps them into a
 * script for an outer PowerShell, and runElevated starts that and turns its exit code into a
 * sentence or nothing. The outer process itself is not elevated: it launches the one that is,
 * waits for it and passes its exit code on. Reading the network category needs no such rights, so
 * it is a plain call whose printed text perfilDesde interprets.
 */
#include "platform/windows_firewall.h"

#include <QProcess>

namespace {

const QString kPowerShell = QStringLiteral("powershell.exe");

// A PowerShell literal: single quotes take everything as written but a
// single quote, which is doubled.
QString literal(const QString& text) {
    // For example, a'b becomes 'a''b', which PowerShell reads back as a'b.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString encodedCommand(const QString& script) {
    // PowerShell's -EncodedCommand expects base64 of little-endian UTF-16, the form a QString has
    // in memory on Windows. The size is in bytes, so the four letters of "exit" count as 8.
    const QByteArray utf16(reinterpret_cast<const char*>(script.utf16()),
                           script.size() * qsizetype(sizeof(char16_t)));
    return QString::fromLatin1(utf16.toBase64());
}

}  // namespace

QStringList WindowsFirewall::comandoPermitir(const QString& address, int port) {
    // netsh takes each name=value pair as one argument. The rule name holds spaces, so its pair
    // must stay one word, which the quoting in elevado sees to.
    return {QStringLiteral("advfirewall"),
            QStringLiteral("firewall"),
            QStringLiteral("add"),
            QStringLiteral("rule"),
            QStringLiteral("name=") + ruleName(address),
            QStringLiteral("dir=in"),
            QStringLiteral("action=allow"),
            QStringLiteral("protocol=TCP"),
            QStringLiteral("localport=") + QString::number(port),
            QStringLiteral("remoteip=") + address,
            QStringLiteral("profile=any")};
}

QStringList WindowsFirewall::comandoQuitar(const QString& address) {
    // Matches by name alone, so it takes away every rule of that name, whatever its port.
    return {QStringLiteral("advfirewall"), QStringLiteral("firewall"), QStringLiteral("delete"),
            QStringLiteral("rule"), QStringLiteral("name=") + ruleName(address)};
}

QStringList WindowsFirewall::elevado(const QList<QStringList>& commands) {
    // The elevated side gets its script base64-encoded, so nothing of it is
    // parsed again on the way.
    QStringList lines;
    // A command becomes a line such as & netsh.exe 'advfirewall' 'firewall' and so on; the & makes
    // PowerShell run the program with those literals as its arguments.
    for (const QStringList& command : commands) {
        QStringList words{QStringLiteral("& netsh.exe")};
        for (const QString& argument : command)
            words.append(literal(argument));
        lines.append(words.join(QLatin1Char(' ')));
    }
    // Hands out the code of the last netsh only. When permitir first deletes a rule that is not
    // there, netsh reports an error, and this keeps it from failing the add that follows.
    lines.append(QStringLiteral("exit $LASTEXITCODE"));
    const QString inner = encodedCommand(lines.join(QStringLiteral("; ")));
    // Base64 holds no quotes, so the script fits between the single quotes as it is. -PassThru
    // returns the process object and -Wait holds on until it has ended, so that its ExitCode can
    // be read.
    const QString outer =
        QStringLiteral("$p = Start-Process -FilePath 'powershell.exe' -Verb RunAs "
                       "-WindowStyle Hidden -Wait -PassThru -ArgumentList "
                       "'-NoProfile','-NonInteractive','-EncodedCommand','%1'; exit $p.ExitCode")
            .arg(inner);
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
            QStringLiteral("-Command"), outer};
}

std::optional<QString> WindowsFirewall::runElevated(const QList<QStringList>& commands) {
    QProcess process;
    process.start(kPowerShell, elevado(commands));
    // The second wait includes the time the user takes to answer the administrator prompt, as the
    // outer PowerShell does not end before the elevated one.
    if (!process.waitForStarted() || !process.waitForFinished(kElevatedLimitMs)) {
        // The system's own words are English: they go to the log.
        qWarning("PowerShell did not run: %s", qUtf8Printable(process.errorString()));
        process.kill();
        return QStringLiteral("No se pudo cambiar el permiso del cortafuegos.");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("Windows no dio el permiso. Si apareció el aviso de administrador, "
                              "hay que tocar \"Sí\".");
    return std::nullopt;
}

std::optional<QString> WindowsFirewall::permitir(const QString& address, int port) {
    // The old rule goes first because netsh adds another of the same name instead of replacing it,
    // so a changed port would leave the earlier one open. Both commands share one script and so
    // one administrator prompt.
    return runElevated({comandoQuitar(address), comandoPermitir(address, port)});
}

std::optional<QString> WindowsFirewall::quitar(const QString& address) {
    return runElevated({comandoQuitar(address)});
}

QString WindowsFirewall::notaManual(const QString&, int) const {
    return {};
}

QString WindowsFirewall::explicacion() const {
    return QStringLiteral("El cortafuegos de Windows bloquea lo que entra por la VPN. Acá se le "
                          "abre la puerta a una dirección a la vez — nada más. No hay que apagar el "
                          "antivirus ni el cortafuegos.");
}

QString WindowsFirewall::avisoAlAutorizar() const {
    return QStringLiteral("Windows va a pedir permiso de administrador. Es para agregar una sola "
                          "regla, para esa dirección y para este programa.");
}

PerfilDeRed WindowsFirewall::perfilDesde(const QString& output) {
    const QString text = output.trimmed();
    if (text.isEmpty())
        return PerfilDeRed::desconocido;
    // With several networks connected the text holds one category for each, so the order of these
    // checks decides: domain wins over private, and private over public. "Public" and "Private"
    // together give privada.
    if (text.contains(QLatin1String("DomainAuthenticated")))
        return PerfilDeRed::dominio;
    if (text.contains(QLatin1String("Private")))
        return PerfilDeRed::privada;
    if (text.contains(QLatin1String("Public")))
        return PerfilDeRed::publica;
    return PerfilDeRed::desconocido;
}

PerfilDeRed WindowsFirewall::perfilDeRed() {
    QProcess process;
    process.start(kPowerShell, {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                QStringLiteral("-Command"),
                                QStringLiteral("(Get-NetConnectionProfile).NetworkCategory")});
    if (!process.waitForStarted() || !process.waitForFinished(kProfileLimitMs)) {
        process.kill();
        return PerfilDeRed::desconocido;
    }
    // The exit code is not looked at: a command that fails without printing a category ends as
    // desconocido.
    return perfilDesde(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

void WindowsFirewall::abrirRedes() {
    // The empty argument stands for the window title, which start takes from a first quoted
    // argument.
    QProcess::startDetached(QStringLiteral("cmd.exe"),
                            {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                             QStringLiteral("ms-settings:network")});
}
