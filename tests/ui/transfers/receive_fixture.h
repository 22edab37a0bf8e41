#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "support/temp_company.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class AppDialog;
class QLineEdit;
class QWidget;
class ReceiveDialog;

// One product of the shipment another branch sent.
struct ShippedLine {
    QString code;
    QString name;
    double qty = 0;
    double cost = 10;
};

// A temporary company, signed in, with a window to open dialogs over, that
// has recorded a shipment from "La Esquina" as incoming and in transit.
class ReceiveFixture {
public:
    static inline const QString kOrigin = QStringLiteral("La Esquina");
    static inline const QString kReference = QStringLiteral("LAE-00007");

    ReceiveFixture();
    ~ReceiveFixture();
    ReceiveFixture(const ReceiveFixture&) = delete;
    ReceiveFixture& operator=(const ReceiveFixture&) = delete;

    // Records the shipment as the transfers page does on import.
    void ship(const QList<ShippedLine>& lines, const QString& reference = kReference);
    // Opens the receive dialog over the window and runs `act` in it; true
    // when the dialog closed with the receipt confirmed.
    bool inDialog(const std::function<void(ReceiveDialog&)>& act, int width = 1366,
                  int height = 768);
    // Replaces the field's text with `text` typed key by key ("" clears it).
    static void retype(QLineEdit* field, const QString& text);

    double stockOf(const QString& code);
    QString statusOfTransfer();
    QString receivedBy();

    TempCompany company;
    QPointer<QWidget> host;
    TransferRow incoming;
    QList<TransferLine> lines;
};
