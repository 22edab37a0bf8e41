#pragma once

#include "data/models/company.h"

#include <QList>
#include <QWidget>

// Puts a shipment together and dispatches it: where it goes (a registered
// company, or a branch typed by name that gets the file), what leaves and
// how much. Shown over the transfers page.
class NewTransferPage : public QWidget {
    Q_OBJECT
public:
    explicit NewTransferPage(const QList<Company>& destinations, QWidget* parent = nullptr);

Q_SIGNALS:
    // "Volver" (false), or a transfer was dispatched (true).
    void closed(bool dispatched);

private:
    QList<Company> destinations_;
};
