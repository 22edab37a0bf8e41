#include "ui/transfers/receive_dialog.h"

ReceiveDialog::ReceiveDialog(QWidget* context, const TransferRow& transfer,
                             const QList<TransferLine>& lines)
    : AppDialog(context, {}, {}, {}, new QWidget, 560), transfer_(transfer), lines_(lines) {}

bool ReceiveDialog::receive(QWidget*, const TransferRow&, const QList<TransferLine>&) {
    return false;
}

void ReceiveDialog::confirm() {}

double ReceiveDialog::missing() const { return 0; }

double ReceiveDialog::broken() const { return 0; }

QString ReceiveDialog::stateText() const { return {}; }

double ReceiveDialog::typedQuantity(const QString&) { return 0; }
