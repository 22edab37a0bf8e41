#pragma once

#include <QString>

#include <exception>

// The Spanish sentence a user reads for a failure: a `UserError`'s own
// message, a `DbError`'s translation, or a general sentence for anything else
// (whose own text goes to the log) or when there is none.
QString errorSentence(std::exception_ptr error);
