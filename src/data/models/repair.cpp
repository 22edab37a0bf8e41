/*
 * Maps a repair to its row and answers questions about its state: whether it is closed, late or
 * under warranty, and how to name the device. The promised day and warranty end are kept as text
 * and parsed at each question, so text that does not parse counts as no date. The status decides
 * first in isLate and underWarranty, before a date is looked at.
 */
#include "data/models/repair.h"

#include "core/date_time_text.h"
#include "data/models/record_columns.h"

#include <QHash>
#include <QStringList>

const RecordColumns<Repair>& Repair::columns() {
    // The first list names its QList type because a bare braced list cannot be an operand of +.
    // Only `received_at` is required among the columns listed here; a row without it is refused.
    static const RecordColumns<Repair> table{
        QList<RecordColumn<Repair>>{
            {"id", &Repair::id, ColumnRule::whenSet},
            {"reference", &Repair::reference},
            {"received_at", &Repair::receivedAt, ColumnRule::required},
        } + NamedCustomer::customerColumns<Repair>(),
        {
            {"customer_phone", &Repair::customerPhone},
            {"device", &Repair::device},
            {"brand", &Repair::brand},
            {"model", &Repair::model},
            {"serial", &Repair::serial},
            {"reported_fault", &Repair::reportedFault},
            {"received_state", &Repair::receivedState},
            {"accessories", &Repair::accessories},
            {"unlock_code", &Repair::unlockCode},
            {"diagnosis", &Repair::diagnosis},
            {"quoted", &Repair::quoted},
            {"labor", &Repair::labor},
            {"deposit", &Repair::deposit},
            {"status", &Repair::status},
            {"technician_id", &Repair::technicianId},
            {"technician_name", &Repair::technicianName},
            {"promised_at", &Repair::promisedAt},
            {"delivered_at", &Repair::deliveredAt},
            {"warranty_days", &Repair::warrantyDays},
            {"warranty_until", &Repair::warrantyUntil},
            {"sale_id", &Repair::saleId},
            {"note", &Repair::note},
        },
    };
    return table;
}

QString Repair::label(const QString& status) {
    static const QHash<QString, QString> labels{
        {kReceived, QStringLiteral("Recibido")},
        {kDiagnosed, QStringLiteral("Diagnosticado")},
        {kRepairing, QStringLiteral("En reparación")},
        {kReady, QStringLiteral("Listo para entregar")},
        {kDelivered, QStringLiteral("Entregado")},
        {kUnrepaired, QStringLiteral("Sin arreglo")},
        {kUnclaimed, QStringLiteral("No reclamado")},
    };
    // The second argument is the fallback, so an unknown status shows as its own key.
    return labels.value(status, status);
}

bool Repair::isClosedStatus(const QString& status) {
    return status == kDelivered || status == kUnrepaired || status == kUnclaimed;
}

bool Repair::isLate(const QDateTime& now) const {
    if (promisedAt.isEmpty() || isClosed())
        return false;
    const QDateTime promised = DateTimeText::parseIsoLocal(promisedAt);
    // A repair promised for the 10th is late from 00:00 on the 10th, not from the end of that day.
    return promised.isValid() && now >= promised;
}

// A repair closed without delivery has no warranty here, even with an end date stored. The end
// moment itself is still covered.
bool Repair::underWarranty(const QDateTime& now) const {
    if (!isDelivered() || warrantyUntil.isEmpty())
        return false;
    const QDateTime until = DateTimeText::parseIsoLocal(warrantyUntil);
    return until.isValid() && now <= until;
}

// Looks at the date alone, whatever the status, so it is no substitute for underWarranty. With 36
// hours left it gives 1, and in the last 24 hours it gives 0 while the warranty still holds.
qint64 Repair::warrantyDaysLeft(const QDateTime& now) const {
    const QDateTime until = DateTimeText::parseIsoLocal(warrantyUntil);
    return until.isValid() ? DateTimeText::wholeDays(now, until) : 0;
}

qint64 Repair::daysInShop(const QDateTime& now) const {
    return DateTimeText::wholeDays(receivedAt, now);
}

QString Repair::deviceLabel() const {
    QStringList named;
    for (const QString& part : {brand.trimmed(), model.trimmed()}) {
        if (!part.isEmpty())
            named << part;
    }
    // Either brand or model is enough to leave the device text out; blank parts were dropped
    // above, so no stray space is joined in.
    if (!named.isEmpty())
        return named.join(u' ');
    const QString what = device.trimmed();
    return what.isEmpty() ? QStringLiteral("Equipo") : what;
}
