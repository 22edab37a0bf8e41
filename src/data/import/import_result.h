#pragma once

#include <QStringList>

// What one import did: products created and updated, variants written, and
// one sentence per row that was refused or failed, in file order.
struct ImportResult {
    int created = 0;
    int updated = 0;
    int variants = 0;
    QStringList errors;
};
