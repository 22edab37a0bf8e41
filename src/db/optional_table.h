#pragma once

class AppExec;
class QString;

// Statements on tables an older company file may not have yet.
class OptionalTable {
public:
    // Runs the statement; false when its table does not exist. Any other
    // failure (a locked or damaged file, a full disk, a refusing trigger)
    // rises, so the caller's transaction is undone whole.
    static bool execute(AppExec& exec, const QString& sql);
};
