#include "data/models/repair.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

#include <QStringList>

Repair Repair::fromMap(const Row& row) {
    using F = RowFields;
    Repair repair;
    repair.id = F::optionalId(row, QStringLiteral("id"));
    repair.reference = F::text(row, QStringLiteral("reference"));
    repair.receivedAt = F::requiredMoment(row, QStringLiteral("received_at"));
    repair.customerId = F::optionalId(row, QStringLiteral("customer_id"));
    repair.customerName = F::text(row, QStringLiteral("customer_name"));
    repair.customerPhone = F::text(row, QStringLiteral("customer_phone"));
    repair.device = F::text(row, QStringLiteral("device"));
    repair.brand = F::text(row, QStringLiteral("brand"));
    repair.model = F::text(row, QStringLiteral("model"));
    repair.serial = F::text(row, QStringLiteral("serial"));
    repair.reportedFault = F::text(row, QStringLiteral("reported_fault"));
    repair.receivedState = F::text(row, QStringLiteral("received_state"));
    repair.accessories = F::text(row, QStringLiteral("accessories"));
    repair.unlockCode = F::text(row, QStringLiteral("unlock_code"));
    repair.diagnosis = F::text(row, QStringLiteral("diagnosis"));
    repair.quoted = F::number(row, QStringLiteral("quoted"));
    repair.labor = F::number(row, QStringLiteral("labor"));
    repair.deposit = F::number(row, QStringLiteral("deposit"));
    repair.status = F::text(row, QStringLiteral("status"), kReceived);
    repair.technicianId = F::optionalId(row, QStringLiteral("technician_id"));
    repair.technicianName = F::text(row, QStringLiteral("technician_name"));
    repair.promisedAt = F::text(row, QStringLiteral("promised_at"));
    repair.deliveredAt = F::text(row, QStringLiteral("delivered_at"));
    repair.warrantyDays = int(F::number(row, QStringLiteral("warranty_days")));
    repair.warrantyUntil = F::text(row, QStringLiteral("warranty_until"));
    repair.saleId = F::optionalId(row, QStringLiteral("sale_id"));
    repair.note = F::text(row, QStringLiteral("note"));
    return repair;
}

Row Repair::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("reference"), reference);
    row.insert(QStringLiteral("received_at"), DateTimeText::isoLocal(receivedAt));
    row.insert(QStringLiteral("customer_id"), RowFields::idValue(customerId));
    row.insert(QStringLiteral("customer_name"), customerName);
    row.insert(QStringLiteral("customer_phone"), customerPhone);
    row.insert(QStringLiteral("device"), device);
    row.insert(QStringLiteral("brand"), brand);
    row.insert(QStringLiteral("model"), model);
    row.insert(QStringLiteral("serial"), serial);
    row.insert(QStringLiteral("reported_fault"), reportedFault);
    row.insert(QStringLiteral("received_state"), receivedState);
    row.insert(QStringLiteral("accessories"), accessories);
    row.insert(QStringLiteral("unlock_code"), unlockCode);
    row.insert(QStringLiteral("diagnosis"), diagnosis);
    row.insert(QStringLiteral("quoted"), quoted);
    row.insert(QStringLiteral("labor"), labor);
    row.insert(QStringLiteral("deposit"), deposit);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("technician_id"), RowFields::idValue(technicianId));
    row.insert(QStringLiteral("technician_name"), technicianName);
    row.insert(QStringLiteral("promised_at"), promisedAt);
    row.insert(QStringLiteral("delivered_at"), deliveredAt);
    row.insert(QStringLiteral("warranty_days"), qint64(warrantyDays));
    row.insert(QStringLiteral("warranty_until"), warrantyUntil);
    row.insert(QStringLiteral("sale_id"), RowFields::idValue(saleId));
    row.insert(QStringLiteral("note"), note);
    return row;
}

QString Repair::label(const QString& status) {
    if (status == kReceived)
        return QStringLiteral("Recibido");
    if (status == kDiagnosed)
        return QStringLiteral("Diagnosticado");
    if (status == kRepairing)
        return QStringLiteral("En reparación");
    if (status == kReady)
        return QStringLiteral("Listo para entregar");
    if (status == kDelivered)
        return QStringLiteral("Entregado");
    if (status == kUnrepaired)
        return QStringLiteral("Sin arreglo");
    if (status == kUnclaimed)
        return QStringLiteral("No reclamado");
    return status;
}

bool Repair::isClosedStatus(const QString& status) {
    return status == kDelivered || status == kUnrepaired || status == kUnclaimed;
}

bool Repair::isLate(const QDateTime& now) const {
    if (promisedAt.isEmpty() || isClosed())
        return false;
    const QDateTime promised = DateTimeText::parseIsoLocal(promisedAt);
    return promised.isValid() && now >= promised;
}

bool Repair::underWarranty(const QDateTime& now) const {
    if (!isDelivered() || warrantyUntil.isEmpty())
        return false;
    const QDateTime until = DateTimeText::parseIsoLocal(warrantyUntil);
    return until.isValid() && now <= until;
}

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
    if (!named.isEmpty())
        return named.join(u' ');
    const QString what = device.trimmed();
    return what.isEmpty() ? QStringLiteral("Equipo") : what;
}
