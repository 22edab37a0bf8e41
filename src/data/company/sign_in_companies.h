#pragma once

#include "data/models/company.h"

#include <QList>

// The businesses the sign-in screen offers to sell in. Once this PC opens a
// principal's business at start, a local business that was never used (the
// first start's "Mi Negocio", left empty) is not offered beside it: a cashier
// would sell into a file the principal never sees. Nothing is deleted; the
// company manager still lists every business.
class SignInCompanies {
public:
    static QList<Company> offered();
};
