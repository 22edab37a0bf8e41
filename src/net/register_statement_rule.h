#pragma once

#include <QString>

// Which statements the principal runs for a register's plain operations: the
// kinds the program itself sends. A statement that would change the
// connection for every register after it (its settings, another database
// file, a transaction or savepoint left open, a table, view or trigger of its
// temporary schema that would stand in for the file's own) or that writes the
// whole file elsewhere is refused with a sentence for the register, before
// any of it runs.
class RegisterStatementRule {
public:
    // Refuses by its first word a statement that no check of SQLite's sees
    // whole: transaction control (it travels as requests of its own) and
    // VACUUM (which rewrites the file or copies it to a path).
    static void requireAllowedKind(const QString& sql);
    // The rule of the StatementCheck that a register's operations run under.
    static QString refusalOf(int action, const char* first, const char* second,
                             const char* database);

    static QString settingsSentence();
    static QString otherDatabaseSentence();
    static QString transactionSentence();
    static QString temporarySentence();
    static QString wholeFileSentence();

private:
    static bool pragmaAllowed(const char* name, const char* argument);
};
