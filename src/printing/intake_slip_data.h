#pragma once

#include <QDateTime>
#include <QString>

// What the repair intake slip shows; every text may be empty. The wording of
// the device lines follows the business kind.
struct IntakeSlipData {
    QString businessName;
    QString businessRtn;
    // May hold line breaks.
    QString businessAddress;
    QString businessPhone;
    QString currencySymbol;
    // "REP-" and five digits.
    QString reference;
    QDateTime receivedAt;
    QString customerName;
    QString customerPhone;
    // "Equipo" or "Vehículo", printed in capitals.
    QString deviceWord;
    QString serialLabel;
    // Empty when the kind has no extra field.
    QString extraLabel;
    QString device;
    QString serial;
    // Printed as given: the repair pages leave a private value (a phone's PIN) empty.
    QString extraValue;
    QString reportedFault;
    QString receivedState;
    QString accessories;
    // Usually "yyyy-MM-dd"; any other text prints as it stands.
    QString promisedAt;
    double estimate = 0;
    double advance = 0;
    QString receivedBy;
};
