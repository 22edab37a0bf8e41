#pragma once

#include <QString>
#include <QVariantList>

// A statement text with the values bound to its `?` placeholders, in order.
struct SqlStatement {
    QString sql;
    QVariantList args;
};
