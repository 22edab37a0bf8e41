#pragma once

#include <QString>

#include <optional>

// One line of a document being written: the product, how many and what one
// of them comes to (the price quoted, or the cost ordered).
struct DocumentLine {
    std::optional<qint64> productId;
    QString code;
    QString name;
    double qty = 0;
    double unit = 0;
    bool exempt = false;
};
