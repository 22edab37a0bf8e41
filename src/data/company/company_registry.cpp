/*
 * Holds the list of businesses in memory and mirrors it to a JSON file in the data folder. `load`
 * must run first: it reads the list or its backup, adds databases found on disk that the list
 * lacks, makes sure there is a default and opens it. Later edits change the shared `gCompanies`
 * and rewrite the whole file through `write`. `gCurrent` is a separate copy of the open business,
 * so an edit to the list does not reach it by itself. Local businesses have a database under
 * `empresas/<id>`, except the first, whose database lies directly in the data folder.
 */
#include "data/company/company_registry.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

const QString kDbFileName = QStringLiteral("tavrin_rovizev.db");
// An empty file left in a business folder that could not be fully deleted; `rescatarDelDisco`
// skips such folders, or the deleted business would return at the next start.
const QString kDeletedMarker = QStringLiteral(".borrada");

QList<Company> gCompanies;
std::optional<Company> gCurrent;
QString gStartupNotice;
bool gLoaded = false;

QString dataPath(const QString& relative) { return QDir(AppPaths::dataDir()).filePath(relative); }

QString companiesFolder() { return dataPath(QStringLiteral("empresas")); }

// Two paths name the same database when their keys are equal.
QString clave(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The list in the file, or nullopt when the file is damaged.
std::optional<QList<Company>> parse(const QString& path) {
    QFile file(path);
    // A missing file is an empty list, not a damaged one, which lets `read` tell `vacio` from
    // `roto`.
    if (!file.exists())
        return QList<Company>();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // `write` puts at least "[]" in the file, so blank content means damage rather than an empty
    // list.
    if (content.trimmed().isEmpty())
        return std::nullopt;
    try {
        const nlohmann::json doc = nlohmann::json::parse(content.toStdString());
        if (!doc.is_array())
            return std::nullopt;
        QList<Company> companies;
        // An exception from one entry discards the whole list, so `read` turns to the backup
        // instead of going on with part of the businesses.
        for (const auto& object : doc)
            companies.append(Company::fromJson(object));
        return companies;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The backup is tried whenever the main list yields no business, whether it is damaged, missing or
// just "[]". `roto` is therefore reported only when the main file is damaged and the backup has
// nothing either.
std::pair<QList<Company>, CompanyRegistry::Lectura> read() {
    const QString path = CompanyRegistry::listPath();
    const auto main = parse(path);
    if (main && !main->isEmpty())
        return {*main, CompanyRegistry::Lectura::ok};
    const auto backup = parse(AtomicFile::backupPath(path));
    if (backup && !backup->isEmpty())
        return {*backup, CompanyRegistry::Lectura::recuperado};
    if (!main) {
        // Moved away before `load` writes the rebuilt list to this same path.
        AtomicFile::setAside(path, QStringLiteral("roto"));
        return {{}, CompanyRegistry::Lectura::roto};
    }
    return {{}, CompanyRegistry::Lectura::vacio};
}

// Turns "mi_tienda-2" into "Mi Tienda 2". Skipping empty parts guarantees that `piece[0]` exists.
QString nameFromFolder(const QString& folder) {
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    QStringList pieces = folder.split(separators, Qt::SkipEmptyParts);
    for (QString& piece : pieces)
        piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

Company localCompany(const QString& id, const QString& name, const QString& dbPath, bool isDefault,
                     const QDateTime& createdAt) {
    Company company;
    company.id = id;
    company.name = name;
    company.kind = CompanyKind::local;
    company.dbPath = dbPath;
    company.isDefault = isDefault;
    company.createdAt = createdAt;
    return company;
}

// `extra` holds businesses already found in a scan but not yet in `gCompanies`, so two of them
// cannot get the same id.
bool idTaken(const QString& id, const QList<Company>& extra = {}) {
    const auto has = [&id](const Company& c) { return c.id == id; };
    return std::any_of(gCompanies.cbegin(), gCompanies.cend(), has) ||
           std::any_of(extra.cbegin(), extra.cend(), has);
}

// With "panaderia" and "panaderia_2" taken, the result is "panaderia_3".
QString uniqueId(const QString& base, const QList<Company>& extra = {}) {
    QString id = base;
    for (int n = 2; idTaken(id, extra); ++n)
        id = base + QStringLiteral("_%1").arg(n);
    return id;
}

// Gives an id that also serves as a folder name, made of a-z, 0-9 and inner underscores: "Café
// Ñandú 24" becomes "cafe_nandu_24". A name with none of those characters, such as "***", becomes
// "empresa".
QString idBase(const QString& name) {
    static const QString accented = QStringLiteral("áàäâãéèëêíìïîóòöôõúùüûñç");
    static const QString plain = QStringLiteral("aaaaaeeeeiiiiooooouuuunc");
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString id = name.toLower();
    // The two strings pair up by position and must stay the same length. This has to precede the
    // replacement below, which would otherwise cut "café" down to "caf".
    for (qsizetype i = 0; i < accented.size(); ++i)
        id.replace(accented[i], plain[i]);
    id.replace(others, QStringLiteral("_"));
    while (id.startsWith(QLatin1Char('_')))
        id.remove(0, 1);
    while (id.endsWith(QLatin1Char('_')))
        id.chop(1);
    return id.isEmpty() ? QStringLiteral("empresa") : id;
}

// Changes memory only, so callers must write afterwards. It matters after the default business is
// removed: the first one left takes its place.
void ensureDefault() {
    const bool hasDefault = std::any_of(gCompanies.cbegin(), gCompanies.cend(),
                                        [](const Company& c) { return c.isDefault; });
    if (!hasDefault && !gCompanies.isEmpty())
        gCompanies.first().isDefault = true;
}

// The list names the file, and the list is a file anyone can edit: only the
// first company's database, directly in the data folder, is deleted this way,
// never another file of the folder or one elsewhere on the disk.
bool isFirstCompanyDb(const QString& dbPath) {
    // Canonical paths resolve links and "..", so different spellings of the data folder still
    // match. The path is empty for a folder that does not exist, and the extra check keeps that
    // from counting as a match.
    const QFileInfo file(dbPath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return file.fileName() == kDbFileName && !folder.isEmpty() &&
           folder == QFileInfo(AppPaths::dataDir()).canonicalFilePath();
}

// The database with its write-ahead log files.
bool removeDbFile(const QString& dbPath) {
    if (!isFirstCompanyDb(dbPath))
        return false;
    // The results are ignored because these files are often absent; success depends on the
    // database alone, and one already gone counts as removed.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(dbPath + QLatin1String(suffix));
    return !QFile::exists(dbPath) || QFile::remove(dbPath);
}

}  // namespace

QString CompanyRegistry::listPath() { return dataPath(QStringLiteral("companies.json")); }

QString CompanyRegistry::firstCompanyDbPath() { return dataPath(kDbFileName); }

QString CompanyRegistry::idFor(const QString& name) { return uniqueId(idBase(name)); }

QList<Company> CompanyRegistry::all() { return gCompanies; }

std::optional<Company> CompanyRegistry::byId(const QString& id) {
    for (const Company& company : std::as_const(gCompanies)) {
        if (company.id == id)
            return company;
    }
    return std::nullopt;
}

// Returns a reference to `gCurrent` itself, so a later `setCurrent` changes what the caller sees
// and `unload` invalidates it. Keep a copy to hold on to it.
const Company& CompanyRegistry::current() {
    if (!gCurrent)
        throw UserError(QStringLiteral("No hay ningún negocio abierto."));
    return *gCurrent;
}

// Nothing is written, so the next start still opens the default business.
void CompanyRegistry::setCurrent(const Company& company) { gCurrent = company; }

QString CompanyRegistry::startupNotice() { return gStartupNotice; }

void CompanyRegistry::unload() {
    gCompanies.clear();
    gCurrent.reset();
    gStartupNotice.clear();
    gLoaded = false;
}

// Needs `gCompanies` filled, and returns the additions without appending them. Businesses are
// matched by database path rather than id, so one listed under another id is not added twice.
QList<Company> CompanyRegistry::rescatarDelDisco() {
    QSet<QString> keys;
    for (const Company& company : std::as_const(gCompanies)) {
        if (!company.dbPath.isEmpty())
            keys.insert(clave(company.dbPath));
    }
    QList<Company> found;
    const QString firstDb = firstCompanyDbPath();
    if (QFileInfo::exists(firstDb) && !keys.contains(clave(firstDb))) {
        // It becomes the default only when the list is empty, so a rescue does not displace the
        // default the user chose.
        found.append(localCompany(uniqueId(QStringLiteral("principal")), QStringLiteral("Mi Negocio"),
                                  firstDb, gCompanies.isEmpty(),
                                  QFileInfo(firstDb).lastModified()));
        keys.insert(clave(firstDb));
    }
    QDir folder(companiesFolder());
    if (!folder.exists())
        return found;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir companyDir(entry.absoluteFilePath());
        const QString db = companyDir.filePath(kDbFileName);
        if (companyDir.exists(kDeletedMarker) || !QFileInfo::exists(db) || keys.contains(clave(db)))
            continue;
        // The folder name is kept as the id when free, because `remove` finds the folder by id. If
        // a remote business already uses "cafe", the folder "cafe" gets the id "cafe_2".
        const QString id = idTaken(entry.fileName(), found) ? uniqueId(idBase(entry.fileName()), found)
                                                            : entry.fileName();
        found.append(localCompany(id, nameFromFolder(entry.fileName()), db, false,
                                  QFileInfo(db).lastModified()));
        keys.insert(clave(db));
    }
    return found;
}

void CompanyRegistry::load() {
    if (gLoaded)
        return;
    auto [companies, lectura] = read();
    gCompanies = companies;
    bool mustWrite = lectura != Lectura::ok;

    // Runs even after a clean read, so a business folder copied into the data folder is listed at
    // the next start.
    const QList<Company> rescued = rescatarDelDisco();
    gCompanies.append(rescued);
    mustWrite = mustWrite || !rescued.isEmpty();

    // Neither list nor disk has a business, as on a first start. The entry only names the database
    // path; no file is created here.
    if (gCompanies.isEmpty()) {
        gCompanies.append(localCompany(QStringLiteral("principal"), QStringLiteral("Mi Negocio"),
                                       firstCompanyDbPath(), true, Clock::now()));
        mustWrite = true;
    }

    // `vacio` is announced only if something was rescued; otherwise it looks like a first start
    // and stays silent.
    switch (lectura) {
        case Lectura::roto:
            gStartupNotice = QStringLiteral(
                "No se pudo leer la lista de negocios: el archivo estaba dañado. Se guardó una copia "
                "del archivo roto y la lista se rearmó con lo que había en la carpeta de datos.");
            break;
        case Lectura::recuperado:
            gStartupNotice = QStringLiteral(
                "La lista de negocios estaba dañada y se recuperó de la copia de seguridad. Revisá "
                "que estén todos.");
            break;
        case Lectura::vacio:
            if (!rescued.isEmpty())
                gStartupNotice = QStringLiteral(
                    "La lista de negocios no estaba en su lugar y se rearmó con lo que había en la "
                    "carpeta de datos. Revisá que estén todos.");
            break;
        case Lectura::ok:
            break;
    }

    // Taken before `ensureDefault`, which would hide that the stored list had no default and needs
    // saving.
    const bool hadDefault = std::any_of(gCompanies.cbegin(), gCompanies.cend(),
                                        [](const Company& c) { return c.isDefault; });
    ensureDefault();
    if (!hadDefault || mustWrite) {
        try {
            write();
        } catch (const UserError&) {
            // Start-up goes on with the list in memory; the next change writes it again.
        }
    }
    const auto firstDefault = std::find_if(gCompanies.cbegin(), gCompanies.cend(),
                                           [](const Company& c) { return c.isDefault; });
    gCurrent = firstDefault != gCompanies.cend() ? *firstDefault : gCompanies.first();
    gLoaded = true;
    // Must come after `gCurrent` is set, since the report marks the open business.
    anotarArranque(lectura);
}

void CompanyRegistry::write() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Company& company : std::as_const(gCompanies))
        list.push_back(company.toJson());
    const QString path = listPath();
    QString error;
    if (!AtomicFile::writeWithBackup(path, QByteArray::fromStdString(list.dump()), &error))
        throw UserError(
            QStringLiteral("No se pudo guardar la lista de negocios en %1: %2").arg(path, error));
}

void CompanyRegistry::anotarArranque(Lectura lectura) {
    // Indexed by the enum's value, so the order must match `Lectura`; a new enumerator needs its
    // name at the same position.
    static const char* const kLecturaNames[] = {"ok", "vacio", "recuperado", "roto"};
    QStringList lines = {
        QStringLiteral("Tavrin Rovizev — último arranque"),
        Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
        QStringLiteral("Carpeta de datos: ") + AppPaths::dataDir(),
        QStringLiteral("Registro: ") + listPath(),
        QStringLiteral("Lectura: ") + QLatin1String(kLecturaNames[static_cast<int>(lectura)]),
        QStringLiteral("Empresas: %1").arg(gCompanies.size()),
    };
    for (const Company& company : std::as_const(gCompanies)) {
        // A full line reads "  - principal · Mi Negocio · local · predeterminada · ABIERTA".
        // Passing all three texts to one `arg` call keeps a "%1" inside a name from being
        // replaced.
        QString line = QStringLiteral("  - %1 · %2 · %3")
                           .arg(company.id, company.name,
                                company.isRemote() ? QStringLiteral("remote") : QStringLiteral("local"));
        if (company.isDefault)
            line += QStringLiteral(" · predeterminada");
        if (gCurrent && gCurrent->id == company.id)
            line += QStringLiteral(" · ABIERTA");
        lines << line;
    }
    QFile file(dataPath(QStringLiteral("ultimo-arranque.txt")));
    // The report is only informative, so failing to open it does not stop the start.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        file.flush();
    }
}

// A blank name becomes "Empresa". The folder is made here but the database file is not, and the
// new business is neither default nor current: the caller has to open it.
Company CompanyRegistry::create(const QString& name) {
    const QString trimmed = name.trimmed();
    const QString finalName = trimmed.isEmpty() ? QStringLiteral("Empresa") : trimmed;
    const QString id = idFor(finalName);
    const QString folder = QDir(companiesFolder()).filePath(id);
    QDir().mkpath(folder);
    const Company company =
        localCompany(id, finalName, QDir(folder).filePath(kDbFileName), false, Clock::now());
    gCompanies.append(company);
    write();
    return company;
}

Company CompanyRegistry::createRemote(const QString& host, const QString& name, int port,
                                      const QString& token, bool opensAtStart) {
    const QString trimmed = name.trimmed();
    Company company;
    company.name = trimmed.isEmpty() ? QStringLiteral("Empresa") : trimmed;
    company.id = idFor(company.name);
    company.kind = CompanyKind::remote;
    company.host = host.trimmed();
    company.port = port;
    company.token = token.trimmed();
    company.createdAt = Clock::now();
    company.isDefault = opensAtStart;
    // A failed save has to undo both the cleared default flags and the new entry, so the whole
    // list is kept.
    const QList<Company> before = gCompanies;
    if (opensAtStart) {
        for (Company& c : gCompanies)
            c.isDefault = false;
    }
    gCompanies.append(company);
    try {
        write();
    } catch (const UserError&) {
        gCompanies = before;
        throw;
    }
    return company;
}

// Refuses the last business and the open one before touching anything. True means the business
// left the list; its files may still be on disk.
bool CompanyRegistry::remove(const Company& company) {
    if (gCompanies.size() <= 1 || (gCurrent && gCurrent->id == company.id))
        return false;
    gCompanies.removeIf([&company](const Company& c) { return c.id == company.id; });

    // Ids come from a file on disk: only a bare folder name may be deleted.
    if (!company.isRemote() && AppPaths::isBareFileName(company.id)) {
        QDir folder(QDir(companiesFolder()).filePath(company.id));
        // A business without its own folder may be the first one, whose database lies in the data
        // folder; `removeDbFile` deletes nothing else.
        const bool removed = folder.exists() ? folder.removeRecursively() : removeDbFile(company.dbPath);
        // Deletion can fail partway, for instance on a file in use. Opening the marker for writing
        // creates it.
        if (!removed && folder.exists()) {
            QFile marker(folder.filePath(kDeletedMarker));
            marker.open(QIODevice::WriteOnly);
        }
    }
    ensureDefault();
    write();
    return true;
}

// `company` must be in the list: an unknown id would clear every default flag and save that.
void CompanyRegistry::setDefault(const Company& company) {
    for (Company& c : gCompanies)
        c.isDefault = c.id == company.id;
    write();
}

void CompanyRegistry::rename(const Company& company, const QString& name) {
    for (Company& c : gCompanies) {
        if (c.id != company.id)
            continue;
        c.name = name.trimmed();
        // `gCurrent` is a copy, so without this the open business would keep its old name. The id
        // and folder stay as they were, whatever the new name.
        if (gCurrent && gCurrent->id == c.id)
            gCurrent = c;
        write();
        return;
    }
}
