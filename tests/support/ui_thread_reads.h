#pragma once

#include "db/statement_check.h"

#include <QSet>
#include <QString>

// While it lives, notes every table that a statement prepared on this thread
// (the UI thread, in a page's test) reads from the company's file, and lets
// the statement run. Reads a job makes on its worker are not noted, so a page
// that reads as a job leaves the tables it shows out of `tables()`. Only
// statements run on this process's SQLite connections are seen: on a LAN
// register they run on the principal.
class UiThreadReads {
public:
    UiThreadReads();
    ~UiThreadReads();
    UiThreadReads(const UiThreadReads&) = delete;
    UiThreadReads& operator=(const UiThreadReads&) = delete;

    QSet<QString> tables() const;

private:
    static QString note(int action, const char* first, const char* second, const char* database);

    StatementCheck check_;
};
