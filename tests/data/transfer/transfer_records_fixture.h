#pragma once

#include "fingerprint_fixture.h"
#include "support/register_race.h"

#include "data/models/transfer_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppDb;
class AppExec;

// Products to send and what the transfers left behind in one company's
// database, read straight from its tables.
namespace TransferRecords {

void addProduct(AppExec& exec, const QString& code, const QString& name, double stock,
                double cost = 4, double price = 10, const QString& brand = {});
// An incoming transfer in transit, as a recorded shipment leaves it; its id.
qint64 addIncoming(AppExec& exec, const QString& reference, const QString& origin,
                   const QList<TransferLine>& lines, const QString& note = {});
// A line of a shipment: a product of the sender with the quantity that left.
TransferLine shipped(const QString& code, const QString& name, double qty, double cost = 4);
// The product as the new-transfer page offers it, with `qty` picked.
TransferLine picked(AppExec& exec, const QString& code, double qty);
// None when no product has the code.
std::optional<double> stockOf(AppExec& exec, const QString& code);
// The stock moves of a product as "kind|qty|note|reference", oldest first.
QStringList movesOf(AppExec& exec, const QString& code);
qint64 countOf(AppExec& exec, const QString& table);
// The descriptions of the transfer entries of the activity log, oldest first.
QStringList transferLog(AppExec& exec);
}  // namespace TransferRecords
