#pragma once

#include "platform/raw_spooler.h"

// Raw jobs to CUPS queues through the `lp` and `lpstat` programs. Arguments
// go straight to the program (never through a shell) and every wait is
// bounded, so a stuck CUPS server costs a message, not a frozen worker.
class CupsSpooler : public RawSpooler {
public:
    struct Programs {
        QString lp = QStringLiteral("lp");
        QString lpstat = QStringLiteral("lpstat");
        int timeoutMs = 10000;
    };

    CupsSpooler() = default;
    explicit CupsSpooler(Programs programs) : programs_(std::move(programs)) {}

    QStringList list() override;
    std::optional<QString> printRaw(const QString& printer, const QByteArray& bytes) override;

private:
    Programs programs_;
};
