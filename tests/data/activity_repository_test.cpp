/*
 * Checks the activity log: how entries are written, filtered, limited to 400 and purged after a
 * year. They go in through ActivityRepository::log(), or straight into the table where a test
 * needs an exact date or user, and come back through recent(), newest first. log() and purgeOld()
 * swallow database errors while reading passes them on, and an entry written inside a transaction
 * makes that transaction fail. The tests that touch the database each use a temporary company of
 * their own.
 */
#include "data/company/activity_repository.h"

#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "data/company/database_task.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/fixed_clock.h"
#include "support/lan_company.h"
#include "support/silent_server.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace {

// Bypasses the repository, so the date and user are exactly what the test gives. Dates are stored
// as isoLocal() text, the same form the day filter compares against.
void insertEntry(AppDb& db, const QDateTime& when, const QString& kind, const QString& text,
                 const QString& user = {}) {
    db.insert("activity_log", {{"date", DateTimeText::isoLocal(when)}, {"kind", kind},
                               {"description", text}, {"reference", ""}, {"user_name", user}});
}

}  // namespace

TEST(ActivityRepository, LogTakesTheGivenOrSignedInUserName) {
    // The last millisecond of a day: if the milliseconds were lost on the way into the table or
    // back, the date compared below would differ.
    const FixedClock clock(QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59, 999)));
    TempCompany company;
    ActivityRepository::log("Venta V-1", ActivityKind::sale, "V-1");
    ActivityRepository::log("Entró al sistema", ActivityKind::session, {}, "Ana");
    // An empty name that is given stays empty. Only leaving the argument out, as in the first
    // call, asks for the signed-in user.
    ActivityRepository::log("Intento", ActivityKind::session, {}, "");
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].userName, "");
    EXPECT_EQ(entries[1].userName, "Ana");
    EXPECT_EQ(entries[2].userName, "") << "nobody signed in";
    EXPECT_EQ(entries[2].reference, "V-1");
    EXPECT_EQ(entries[2].date, clock.now());
    // The repository's result would read as empty for both NULL and '', so the column itself is
    // looked at.
    const Row raw = company.db().rawQuery("SELECT user_name FROM activity_log LIMIT 1").first();
    EXPECT_FALSE(raw.value("user_name").isNull()) << "stored as '' never NULL";
}

TEST(ActivityRepository, LogNeverRaises) {
    TempCompany company;
    // Without the table each statement on the log fails, which is the simplest way to make both
    // writers meet an error.
    company.db().execute("DROP TABLE activity_log");
    EXPECT_NO_THROW(ActivityRepository::log("x", ActivityKind::sale));
    EXPECT_NO_THROW(ActivityRepository::purgeOld(company.db()));
    EXPECT_ANY_THROW(ActivityRepository().users()) << "readers pass errors on";
}

// On a full disk the engine rolls the whole transaction back: the entry must
// fail the action, or what the action writes next would be saved on its own.
TEST(ActivityRepository, AnEntryOnAFullDiskFailsTheActionItBelongsTo) {
    TempCompany company;
    // The page limit set below belongs to one connection, so it goes on a sibling and leaves the
    // company's own connection as it was.
    const std::unique_ptr<AppDb> db = company.db().openSibling();
    const qint64 pages = db->rawQuery("PRAGMA page_count").first().values().first().toLongLong();
    // Limits the file to the size it already has, so the first write that needs a new page fails
    // as it would on a full disk.
    db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    const qint64 before = db->rawQuery("SELECT COUNT(*) AS n FROM units").first().toInt("n");

    int code = 0;
    try {
        db->transaction([](AppExec& exec) {
            // The 200,000 characters are there to need more pages than the file has free.
            ActivityRepository::logOnceSaved(exec, QString(200'000, u'x'), ActivityKind::product,
                                             {}, "Ana");
            exec.insert("units", {{"name", "Después del aviso"}});
        });
    } catch (const DbError& e) {
        // SQLite's extended codes keep the basic code in the low byte: 266, a read error, becomes
        // 10, the general I/O error. The mask lets the comparison hold with or without extended
        // codes.
        code = e.code() & 0xff;
    }
    EXPECT_EQ(code, SQLITE_FULL);
    EXPECT_EQ(db->rawQuery("SELECT COUNT(*) AS n FROM units").first().toInt("n"), before);
}

TEST(ActivityRepository, RecentFiltersByKindDaysAndText) {
    TempCompany company;
    AppDb& db = company.db();
    const QDate day(2026, 12, 10);
    // The four entries sit on both edges of the day: the last millisecond before it, its first
    // moment, its last second and the midnight after it.
    insertEntry(db, QDateTime(day.addDays(-1), QTime(23, 59, 59, 999)), "sale", "Venta ayer", "Ana");
    insertEntry(db, QDateTime(day, QTime(0, 0)), "sale", "Venta 100% lista", "Luis");
    insertEntry(db, QDateTime(day, QTime(23, 59, 59)), "cash", "Abrió caja", "ana");
    insertEntry(db, QDateTime(day.addDays(1), QTime(0, 0)), "sale", "Venta mañana", "");
    ActivityRepository repo;

    // Both given days are included, so a range from the 10th to the 10th holds the midnight entry
    // and the one at 23:59:59, and neither neighbour.
    EXPECT_EQ(repo.recent(day, "", "", day).size(), 2);
    EXPECT_EQ(repo.recent(day, "sale", "", day).size(), 1);
    // Finds all three sales whatever the case of the letters, because no day is given.
    EXPECT_EQ(repo.recent(std::nullopt, "", "venta", std::nullopt).size(), 3);
    EXPECT_EQ(repo.recent(std::nullopt, "", "  LUIS ", std::nullopt).size(), 1) << "LIKE on user, trimmed";
    const auto newestFirst = repo.recent(std::nullopt, "", "", std::nullopt);
    EXPECT_EQ(newestFirst.first().description, "Venta mañana");
    // Names are listed once each, exactly as written, so "Ana" and "ana" are two users and
    // capitals sort first. The entry without a user adds nothing.
    EXPECT_EQ(repo.users(), QStringList({"Ana", "Luis", "ana"}));
}

TEST(ActivityRepository, RecentReturnsAtMost400) {
    TempCompany company;
    auto batch = company.db().batch();
    for (int i = 0; i < 450; ++i)
        batch->insert("activity_log", {{"date", DateTimeText::isoLocalNow()}, {"kind", "sale"},
                                       {"description", QString::number(i)}});
    batch->commit(true);
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    EXPECT_EQ(entries.size(), 400);
    // The entries are written within moments of each other, so the order must come from the id.
    // The 50 oldest, 0 to 49, are the ones left out.
    EXPECT_EQ(entries.first().description, "449");
}

TEST(ActivityRepository, PurgeOldKeepsTheLastYear) {
    TempCompany company;
    const FixedClock clock(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
    // The exact cut-off: an entry at this moment stays and one a millisecond older goes. The
    // entries of 364 and 366 days show that the period kept lies between the two.
    const QDateTime yearAgo = clock.now().addSecs(-ActivityRepository::kKeepSeconds);
    insertEntry(company.db(), yearAgo.addMSecs(-1), "sale", "old");
    insertEntry(company.db(), yearAgo, "sale", "a year to the millisecond");
    insertEntry(company.db(), clock.now().addDays(-364), "sale", "364 days");
    insertEntry(company.db(), clock.now().addDays(-366), "sale", "366 days");
    ActivityRepository::purgeOld(company.db());
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    ASSERT_EQ(entries.size(), 2);
    // Newest first means last inserted first, not latest date, which is why the order of the
    // inserts above matters.
    EXPECT_EQ(entries[0].description, "364 days");
    EXPECT_EQ(entries[1].description, "a year to the millisecond");
}

TEST(ActivityRepository, PurgeOldCutsAtTheGivenMoment) {
    TempCompany company;
    // No clock is fixed here, so the result is right only if the purge counts from the moment it
    // is given. The 250 ms show that the cut is not rounded to whole seconds.
    const QDateTime moment(QDate(2028, 7, 15), QTime(9, 30, 0, 250));
    const QDateTime cut = moment.addSecs(-ActivityRepository::kKeepSeconds);
    insertEntry(company.db(), cut, "sale", "at the cut-off");
    insertEntry(company.db(), cut.addMSecs(-1), "sale", "a millisecond older");
    ActivityRepository::purgeOld(company.db(), moment);
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].description, "at the cut-off");
}

TEST(ActivityRepository, RecentKeepsTheLastDaysLastSecond) {
    TempCompany company;
    const QDate day(2026, 3, 5);
    // An upper limit written as 23:59:59 would lose this entry. The day has to end just before the
    // next midnight, which the second entry checks.
    insertEntry(company.db(), QDateTime(day, QTime(23, 59, 59, 500)), "sale", "last second");
    insertEntry(company.db(), QDateTime(day.addDays(1), QTime(0, 0)), "sale", "next midnight");
    const auto entries = ActivityRepository().recent(day, "", "", day);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].description, "last second");
}

TEST(ActivityRepository, RecentFindsAUsersEntriesBehind400Newer) {
    TempCompany company;
    auto batch = company.db().batch();
    const QString now = DateTimeText::isoLocalNow();
    // Inserted first, so 450 newer entries stand before it. The user must be part of the query:
    // picking out Ana's entries after taking the newest 400 would find none.
    batch->insert(
        "activity_log",
        {{"date", now}, {"kind", "sale"}, {"description", "de Ana"}, {"user_name", "Ana"}});
    for (int i = 0; i < 450; ++i)
        batch->insert("activity_log", {{"date", now},
                                       {"kind", "sale"},
                                       {"description", QString::number(i)},
                                       {"user_name", "Luis"}});
    batch->commit(true);
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt, "Ana");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].description, "de Ana");
    // The user filter is exact about capitals, unlike the text search, which also looks at user
    // names.
    EXPECT_TRUE(ActivityRepository().recent(std::nullopt, "", "", std::nullopt, "ana").isEmpty())
        << "the name as written";
}

TEST(ActivityRepository, SearchTreatsWildcardsAsText) {
    TempCompany company;
    insertEntry(company.db(), Clock::now(), "price", "Subió 10% el arroz");
    insertEntry(company.db(), Clock::now(), "price", "Subió 10 el frijol");
    // Left as a wildcard, the `%` would also match "Subió 10 el frijol", and two entries would
    // come back.
    const auto entries = ActivityRepository().recent(std::nullopt, "", "10%", std::nullopt);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].description, "Subió 10% el arroz");
}

// Each shape of the page's query reads through an index, never the whole log.
TEST(ActivityRepository, RecentShapesReadThroughAnIndex) {
    TempCompany company;
    const QString day = DateTimeText::isoLocal(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    const QString next = DateTimeText::isoLocal(QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    // The statements are written out here and not taken from recent(), so a change to its query
    // has to be repeated by hand for this test to keep its meaning.
    const struct {
        const char* label;
        QString sql;
        QVariantList args;
    } cases[] = {
        {"day",
         "SELECT * FROM activity_log WHERE date >= ? AND date < ? ORDER BY id DESC LIMIT 400",
         {day, next}},
        {"kind", "SELECT * FROM activity_log WHERE kind = ? ORDER BY id DESC LIMIT 400", {"price"}},
        {"user",
         "SELECT * FROM activity_log WHERE user_name = ? ORDER BY id DESC LIMIT 400",
         {"Ana"}},
    };
    for (const auto& c : cases) {
        QStringList plan;
        // SQLite describes the plan without running the query, one step per row, in the `detail`
        // column.
        for (const Row& row : company.db().rawQuery("EXPLAIN QUERY PLAN " + c.sql, c.args))
            plan << row.toText("detail");
        const QString text = plan.join(" | ");
        EXPECT_TRUE(text.contains("USING INDEX") || text.contains("USING COVERING INDEX"))
            << c.label << ": " << text.toStdString();
        // Ordering by id can tempt SQLite to walk the table backwards by its key, which appears as
        // a plain SCAN with no index named. That would read the whole log whenever few entries
        // match.
        EXPECT_FALSE(text.contains("SCAN activity_log") && !text.contains("INDEX"))
            << c.label << ": " << text.toStdString();
    }
}

// On a register whose principal takes the request and never answers, the
// purge waits on a worker: the UI thread's timers keep firing meanwhile.
TEST(ActivityRepository, PurgeOnASilentPrincipalHoldsUpNothing) {
    TempCompany company;
    const LanCompany lan;
    SilentServer silent;
    // From here the company's database is reached through the silent server, so the purge gets no
    // answer until that server is closed.
    LanCompany::reachThrough(silent.port());
    QObject context;
    int beats = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&beats] { ++beats; });
    // In the 600 ms below about 60 ticks are possible. Asking for 20 leaves room for a slow
    // machine, while a purge waiting on this thread would hold the ticks back.
    timer.start(10);
    ActivityRepository::purgeOldInBackground(&context);
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(silent.waitForRequest()) << "the purge reached the principal";
    EXPECT_GE(beats, 20) << "the UI thread went on";
    // Closing first releases the worker from its wait for an answer. The pool is then waited for,
    // so that no task is still using the company when the objects above are destroyed.
    silent.close();
    DatabaseTasks::pool().waitForDone();
}

TEST(ActivityKind, LabelsAndUnknownKeys) {
    EXPECT_EQ(ActivityKind::label("sale_void"), "Anulación");
    EXPECT_EQ(ActivityKind::label("session"), "Sesión");
    // A kind without a label shows its own key, so an entry of an unknown kind can still be
    // listed.
    EXPECT_EQ(ActivityKind::label("otra"), "otra");
    // A date that cannot be read still gives a valid one, and a missing kind gives empty text, so
    // a damaged row does not break the list.
    const Activity fallback = Activity::fromMap({{"date", "no date"}});
    EXPECT_TRUE(fallback.date.isValid());
    EXPECT_EQ(fallback.kind, "");
}
