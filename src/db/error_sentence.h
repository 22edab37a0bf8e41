#pragma once

#include <QString>

#include <exception>

// The Spanish sentence a user reads for a failure: a `UserError`'s own
// message, a `DbError`'s translation, any other exception's text, or a
// general sentence when there is none.
QString errorSentence(std::exception_ptr error);
