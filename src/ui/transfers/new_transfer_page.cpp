#include "ui/transfers/new_transfer_page.h"

NewTransferPage::NewTransferPage(const QList<Company>& destinations, QWidget* parent)
    : QWidget(parent), destinations_(destinations) {}
