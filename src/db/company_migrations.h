#pragma once

class AppExec;
class QString;

// Brings a company file of an older schema version (1 to 55) up to the
// current one without losing anything. Runs inside the open's transaction:
// any failure other than an added column that already exists rolls back every
// step and leaves the file at its old version.
class CompanyMigrations {
public:
    static void upgrade(AppExec& exec, int fromVersion);

    // Makes the names of `table` unique without regard to case, keeping for each
    // name the spelling most used by the products' `column`.
    static void listaSinMayusculas(AppExec& exec, const QString& column, const QString& table,
                                   bool conIcono);
};
