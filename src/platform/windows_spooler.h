#pragma once

#include "platform/raw_spooler.h"

// Raw jobs through the Windows print spooler (winspool). Every call and the
// count of bytes written are checked, so a job the spooler did not take in
// full is reported, never taken for printed. Built on Windows only.
class WindowsSpooler : public RawSpooler {
public:
    QStringList list() override;
    std::optional<QString> printRaw(const QString& printer, const QByteArray& bytes) override;
};
