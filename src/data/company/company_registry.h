#pragma once

#include "data/models/company.h"

#include <QList>
#include <QString>

#include <optional>

// The businesses of this PC, kept in `companies.json` in the data folder, with
// the one that opens at start-up and the one open now. Survives a damaged or
// lost list: falls back to the ".bak" copy, sets a broken file aside and
// finds company databases on disk that the list lost.
class CompanyRegistry {
public:
    enum class Lectura { ok, vacio, recuperado, roto };

    // Once per process: reads and repairs the list, chooses the company to
    // open and writes "ultimo-arranque.txt". Afterwards the list is never empty.
    static void load();
    static QList<Company> all();
    static std::optional<Company> byId(const QString& id);
    static const Company& current();
    static void setCurrent(const Company& company);
    // What the sign-in screen tells when the list had to be repaired, or null.
    static QString startupNotice();

    // These raise UserError when `companies.json` cannot be written.
    static Company create(const QString& name);
    // With `opensAtStart` the new company becomes the only default one, so a
    // register reopens its principal's business after a restart.
    static Company createRemote(const QString& host, const QString& name, int port,
                                const QString& token, bool opensAtStart = false);
    static bool remove(const Company& company);
    static void setDefault(const Company& company);
    static void rename(const Company& company, const QString& name);

    static QString listPath();
    static QString firstCompanyDbPath();
    // Forgets everything so the next `load` starts afresh (tests).
    static void unload();

    static QString idFor(const QString& name);

private:
    static void write();
    static QList<Company> rescatarDelDisco();
    static void anotarArranque(Lectura lectura);
};
