#pragma once

#include <QString>

// A line of any selling document (sale, return, held order...) of the
// product `code`, named as every fixture names it: "Producto <code>".
template <typename Line>
Line sampleLine(const QString& code, double qty, double price, bool exempt = false) {
    Line line;
    line.code = code;
    line.name = QStringLiteral("Producto ") + code;
    line.qty = qty;
    line.price = price;
    line.exempt = exempt;
    return line;
}
