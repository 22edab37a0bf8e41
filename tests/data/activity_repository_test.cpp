#include "data/company/activity_repository.h"

#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/fixed_clock.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace {

void insertEntry(AppDb& db, const QDateTime& when, const QString& kind, const QString& text,
                 const QString& user = {}) {
    db.insert("activity_log", {{"date", DateTimeText::isoLocal(when)}, {"kind", kind},
                               {"description", text}, {"reference", ""}, {"user_name", user}});
}

}  // namespace

TEST(ActivityRepository, LogTakesTheGivenOrSignedInUserName) {
    const FixedClock clock(QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59, 999)));
    TempCompany company;
    ActivityRepository::log("Venta V-1", ActivityKind::sale, "V-1");
    ActivityRepository::log("Entró al sistema", ActivityKind::session, {}, "Ana");
    ActivityRepository::log("Intento", ActivityKind::session, {}, "");
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].userName, "");
    EXPECT_EQ(entries[1].userName, "Ana");
    EXPECT_EQ(entries[2].userName, "") << "nobody signed in";
    EXPECT_EQ(entries[2].reference, "V-1");
    EXPECT_EQ(entries[2].date, clock.now());
    const Row raw = company.db().rawQuery("SELECT user_name FROM activity_log LIMIT 1").first();
    EXPECT_FALSE(raw.value("user_name").isNull()) << "stored as '' never NULL";
}

TEST(ActivityRepository, LogNeverRaises) {
    TempCompany company;
    company.db().execute("DROP TABLE activity_log");
    EXPECT_NO_THROW(ActivityRepository::log("x", ActivityKind::sale));
    EXPECT_NO_THROW(ActivityRepository::purgeOld());
    EXPECT_ANY_THROW(ActivityRepository().users()) << "readers pass errors on";
}

// On a full disk the engine rolls the whole transaction back: the entry must
// fail the action, or what the action writes next would be saved on its own.
TEST(ActivityRepository, AnEntryOnAFullDiskFailsTheActionItBelongsTo) {
    TempCompany company;
    const std::unique_ptr<AppDb> db = company.db().openSibling();
    const qint64 pages = db->rawQuery("PRAGMA page_count").first().values().first().toLongLong();
    db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    const qint64 before = db->rawQuery("SELECT COUNT(*) AS n FROM units").first().toInt("n");

    int code = 0;
    try {
        db->transaction([](AppExec& exec) {
            ActivityRepository::logOnceSaved(exec, QString(200'000, u'x'), ActivityKind::product,
                                             {}, "Ana");
            exec.insert("units", {{"name", "Después del aviso"}});
        });
    } catch (const DbError& e) {
        code = e.code() & 0xff;
    }
    EXPECT_EQ(code, SQLITE_FULL);
    EXPECT_EQ(db->rawQuery("SELECT COUNT(*) AS n FROM units").first().toInt("n"), before);
}

TEST(ActivityRepository, RecentFiltersByKindDaysAndText) {
    TempCompany company;
    AppDb& db = company.db();
    const QDate day(2026, 12, 10);
    insertEntry(db, QDateTime(day.addDays(-1), QTime(23, 59, 59, 999)), "sale", "Venta ayer", "Ana");
    insertEntry(db, QDateTime(day, QTime(0, 0)), "sale", "Venta 100% lista", "Luis");
    insertEntry(db, QDateTime(day, QTime(23, 59, 59)), "cash", "Abrió caja", "ana");
    insertEntry(db, QDateTime(day.addDays(1), QTime(0, 0)), "sale", "Venta mañana", "");
    ActivityRepository repo;

    EXPECT_EQ(repo.recent(day, "", "", day).size(), 2);
    EXPECT_EQ(repo.recent(day, "sale", "", day).size(), 1);
    EXPECT_EQ(repo.recent(std::nullopt, "", "venta", std::nullopt).size(), 3);
    EXPECT_EQ(repo.recent(std::nullopt, "", "  LUIS ", std::nullopt).size(), 1) << "LIKE on user, trimmed";
    const auto newestFirst = repo.recent(std::nullopt, "", "", std::nullopt);
    EXPECT_EQ(newestFirst.first().description, "Venta mañana");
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
    EXPECT_EQ(entries.first().description, "449");
}

TEST(ActivityRepository, PurgeOldKeepsTheLastYear) {
    TempCompany company;
    const FixedClock clock(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
    const QDateTime yearAgo = clock.now().addSecs(-ActivityRepository::kKeepSeconds);
    insertEntry(company.db(), yearAgo.addMSecs(-1), "sale", "old");
    insertEntry(company.db(), yearAgo, "sale", "a year to the millisecond");
    ActivityRepository::purgeOld();
    const auto entries = ActivityRepository().recent(std::nullopt, "", "", std::nullopt);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].description, "a year to the millisecond");
}

TEST(ActivityKind, LabelsAndUnknownKeys) {
    EXPECT_EQ(ActivityKind::label("sale_void"), "Anulación");
    EXPECT_EQ(ActivityKind::label("session"), "Sesión");
    EXPECT_EQ(ActivityKind::label("otra"), "otra");
    const Activity fallback = Activity::fromMap({{"date", "no date"}});
    EXPECT_TRUE(fallback.date.isValid());
    EXPECT_EQ(fallback.kind, "");
}
