#pragma once

#include <QString>

// A fiscal number drawn from a range, already formatted.
struct FiscalInvoice {
    QString number;
};
