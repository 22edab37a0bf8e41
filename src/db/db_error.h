#pragma once

#include <QString>
#include <QVariantList>

#include <stdexcept>

// A statement the engine refused (or an impossible structured call), with the
// engine's message, the statement and its arguments.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {}, const QVariantList& args = {},
            int code = 0);

    const QString& message() const { return message_; }
    // What the user reads: for a failure of the engine, a Spanish sentence
    // (the engine's own English text is for the log, see errorSentence); the
    // message of a trigger's RAISE and any other message as it stands.
    QString userMessage() const;
    // The engine refused the statement (its text is English), rather than
    // the program with a sentence of its own.
    bool fromEngine() const { return code_ != 0; }
    const QString& statement() const { return statement_; }
    const QVariantList& args() const { return args_; }
    // SQLite's extended result code, 0 when the error did not come from it.
    int code() const { return code_; }

private:
    QString message_;
    QString statement_;
    QVariantList args_;
    int code_;
};
