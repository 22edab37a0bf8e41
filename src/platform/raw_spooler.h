#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The operating system's print spooler, for printers installed on this PC
// that take a ticket as one raw job (Windows spooler, CUPS queue on Linux).
// Calls block until the spooler has accepted or refused the job, so they are
// made from a worker thread, never from the UI thread.
class RawSpooler {
public:
    static constexpr auto kDocumentName = "Tavrin Recibo";

    virtual ~RawSpooler() = default;

    // Names of the printers installed on this PC; empty when they cannot be
    // listed.
    virtual QStringList list() = 0;
    // Sends one raw job; nothing on success, otherwise the message to show.
    virtual std::optional<QString> printRaw(const QString& printer, const QByteArray& bytes) = 0;

    // The spooler of this operating system.
    static RawSpooler& system();

    static QString openFailure(const QString& printer);
    static QString printFailure(const QString& reason);
};
