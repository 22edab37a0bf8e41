#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The document behind one row of an account page, a purchase or an invoice,
// as its dialogs, search and columns name it.
struct AccountDocument {
    std::optional<qint64> id;
    QString reference;
    QString party;  // the supplier or the customer
    QDateTime date;
    double total = 0;
    double paid = 0;
    // What else a search finds it by, and what the list shows in place of the
    // reference (the CAI of an invoice); may be empty.
    QString alsoSearched = {};
};
