#pragma once

#include <QString>

#include <exception>

// The Spanish sentence a user reads for a failure: a `UserError`'s own
// message, a `DbError`'s translation, or a general sentence for any other
// exception. The English text of the engine or of a library goes to the log,
// never to the screen.
QString errorSentence(std::exception_ptr error);
