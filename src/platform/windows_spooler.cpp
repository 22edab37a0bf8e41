/*
 * Lists the printers Windows knows and sends one of them a job of raw bytes. A job runs in fixed
 * nesting: open the printer, start the document, start the page, write, end the page, end the
 * document. An empty result means the spooler took every byte; otherwise a Spanish message names
 * the step or the system's reason.
 */
#include "platform/windows_spooler.h"

#ifdef Q_OS_WIN

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace {

// Closes the printer handle on every path out.
class PrinterHandle {
public:
    // The handle stays null when the printer never opened, and then there is nothing to close.
    ~PrinterHandle() {
        if (handle_)
            ClosePrinter(handle_);
    }
    HANDLE* cell() { return &handle_; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

QString lastError() {
    // Read before any other call, since a later one may replace the thread's error code.
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = length ? QString::fromWCharArray(buffer, int(length)).trimmed()
                          : QStringLiteral("código %1").arg(code);
    // The system allocated this text, so it must be given back with LocalFree.
    if (buffer)
        LocalFree(buffer);
    return text;
}

}  // namespace

QStringList WindowsSpooler::list() {
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // Called without a buffer only to learn the size; its failure is expected.
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return {};
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return {};
    QStringList names;
    // The names the records point to lie in the same buffer, so they are copied before it goes.
    const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (records[i].pPrinterName)
            names << QString::fromWCharArray(records[i].pPrinterName);
    }
    return names;
}

std::optional<QString> WindowsSpooler::printRaw(const QString& printer, const QByteArray& bytes) {
    std::wstring name = printer.toStdWString();
    std::wstring document = QString::fromLatin1(kDocumentName).toStdWString();
    std::wstring dataType = L"RAW";
    PrinterHandle handle;
    if (!OpenPrinterW(name.data(), handle.cell(), nullptr))
        return openFailure(printer);

    DOC_INFO_1W info{document.data(), nullptr, dataType.data()};
    if (!StartDocPrinterW(handle.get(), 1, reinterpret_cast<BYTE*>(&info)))
        return QStringLiteral("No se pudo iniciar el trabajo de impresión.");
    if (!StartPagePrinter(handle.get())) {
        // The reason is taken before EndDocPrinter, which could overwrite it.
        const QString reason = lastError();
        EndDocPrinter(handle.get());
        return printFailure(reason);
    }
    DWORD written = 0;
    const BOOL wrote = WritePrinter(handle.get(), const_cast<char*>(bytes.constData()),
                                    DWORD(bytes.size()), &written);
    const QString writeError = wrote ? QString() : lastError();
    // Page and document are ended even after a failed write, so the job is not left open.
    const BOOL pageEnded = EndPagePrinter(handle.get());
    const BOOL docEnded = EndDocPrinter(handle.get());
    if (!wrote)
        return printFailure(writeError);
    // A successful call can still take less: 512 of 2000 bytes is a failure.
    if (written != DWORD(bytes.size()))
        return printFailure(
            QStringLiteral("la impresora recibió %1 de %2 bytes.").arg(written).arg(bytes.size()));
    if (!pageEnded || !docEnded)
        return printFailure(lastError());
    return std::nullopt;
}

#endif
