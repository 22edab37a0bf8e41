#include "ui/transfers/receive_document_dialog.h"

ReceiveDocumentDialog::ReceiveDocumentDialog(QWidget* context)
    : AppDialog(context, {}, {}, {}, new QWidget, 520) {}

std::optional<QString> ReceiveDocumentDialog::ask(QWidget*) { return std::nullopt; }
