/*
 * Sends statements to the principal by each route a register has and checks which ones are
 * refused, with which sentence, and what is left behind. sent() runs one statement by one route
 * and returns the refusal's text; settings() and sold() then tell whether the shared connections
 * still behave as before. The main test crosses each forbidden statement with each route and
 * writes from both sides after every refusal, so damage shows up next to the statement that did
 * it. The other two tests mark the limits of the rule: plain reads still answer, and operations
 * offered by the principal are exempt.
 */
#include "lan_fixture.h"

#include "core/date_time_text.h"
#include "db/company_schema.h"
#include "net/register_statement_rule.h"
#include "selling/lan_sale_operation.h"
#include "selling/sale_outcome.h"

#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

// A register's statements run on connections that every register shares for
// as long as the principal runs: whatever would change such a connection, or
// write a file on the principal, is refused before it runs, however it is
// sent, and the next register's write still commits.

namespace {

using Json = LanCodec::Json;
using namespace std::chrono_literals;

// The ways a statement of a register reaches the principal.
enum class Way { execute, rawQuery, batch, transaction };

const char* nameOf(Way way) {
    switch (way) {
        case Way::execute:
            return "execute";
        case Way::rawQuery:
            return "rawQuery";
        case Way::batch:
            return "batch";
        case Way::transaction:
            return "transaction";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new way is added without a name.
    return "";
}

Row product(const QString& code) {
    return Row{{QStringLiteral("code"), code}, {QStringLiteral("name"), code}};
}

class RegisterStatements : public LanFixture {
protected:
    void SetUp() override {
        LanFixture::SetUp();
        // A principal wedged by a register fails its own write at once
        // instead of waiting out the usual timeout.
        principal_->setBusyTimeout(500ms);
    }

    // Sends the statement the way given, after a write of its own that must
    // not stay when the statement is refused; returns the refusal.
    QString sent(Way way, const QString& sql, const QVariantList& args) const {
        // A register of its own for each statement, so nothing remembered on the register's side
        // carries over from one case to the next.
        const auto db = remote();
        // Gives codes such as WITH-batch, which the tests look for with LIKE 'WITH-%'. Only batch
        // and transaction write such a row; the other two routes send the statement alone.
        const QString code = QStringLiteral("WITH-%1").arg(QLatin1String(nameOf(way)));
        return failureOf([&] {
            switch (way) {
                case Way::execute:
                    db->execute(sql, args);
                    break;
                case Way::rawQuery:
                    db->rawQuery(sql, args);
                    break;
                case Way::batch: {
                    // The refusal may come from any of these calls, since failureOf covers them
                    // all. What counts is that the insert ahead of the refused statement goes with
                    // it.
                    const auto batch = db->batch();
                    batch->insert(QStringLiteral("products"), product(code));
                    batch->execute(sql, args);
                    batch->commit();
                    break;
                }
                case Way::transaction:
                    // The insert succeeds inside the open transaction, so the refusal of the
                    // second statement has to roll it back.
                    db->transaction([&](AppExec& exec) {
                        exec.insert(QStringLiteral("products"), product(code));
                        exec.execute(sql, args);
                    });
                    break;
            }
        });
    }

    // What a register reads of the shared connection's settings.
    Rows settings() const {
        // Read through a register on purpose: these values belong to the connection that serves
        // it, and the principal's own connection could show others. The result is one list, so two
        // calls can be compared whole.
        const auto db = remote();
        Rows read;
        for (const char* pragma : {"query_only", "locking_mode", "journal_mode", "foreign_keys",
                                   "user_version", "schema_version", "synchronous"})
            read += db->rawQuery(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        return read;
    }

    QString elsewhere(const char* name) const { return data_.filePath(QString::fromLatin1(name)); }

    // A register's sale, sent whole as a register sends it, while a register is open.
    SaleOutcome::Kind sold() const {
        // A cash register is opened only when none is, so repeated calls do not pile up open ones.
        if (count(QStringLiteral("cash_registers"), QStringLiteral("status = 'open'")) == 0)
            principal_->insert(QStringLiteral("cash_registers"),
                               {{QStringLiteral("opened_at"), DateTimeText::isoLocalNow()},
                                {QStringLiteral("status"), QStringLiteral("open")}});
        SaleRequest sale;
        // A fresh key for every call, so no two sales made here share one.
        sale.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        SaleItem item;
        item.name = QStringLiteral("Café");
        item.qty = 1;
        item.price = 25;
        sale.items = {item};
        // Offered just for this one sale and withdrawn right after, so the server is left as it
        // was found.
        LanSaleOperation::offerOn(server());
        const auto answer = remote()->sendIfOffered(LanSaleOperation::requestOf(sale));
        server().withdraw(LanSaleOperation::kOp);
        // An empty answer, meaning the principal does not know the operation, counts as refused; a
        // caller expecting saved therefore fails instead of reading a missing value.
        return answer ? LanSaleOperation::readAnswer(*answer).kind : SaleOutcome::Kind::refused;
    }
};

}  // namespace

TEST_F(RegisterStatements, StatementsThatWouldChangeTheSharedConnectionAreRefused) {
    const QString attached = elsewhere("adjunta.db");
    const QString copy = elsewhere("copia.db");
    const struct {
        const char* sql;
        QVariantList args;
        QString sentence;
    } cases[] = {
        {"PRAGMA query_only = 1", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA locking_mode = EXCLUSIVE", {}, RegisterStatementRule::settingsSentence()},
        {"pragma main.journal_mode = DELETE", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA foreign_keys = OFF", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA user_version = 7", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA schema_version = 1", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA wal_checkpoint(TRUNCATE)", {}, RegisterStatementRule::settingsSentence()},
        {"PRAGMA database_list", {}, RegisterStatementRule::settingsSentence()},
        {"SELECT * FROM pragma_database_list", {}, RegisterStatementRule::settingsSentence()},
        {"ATTACH ? AS other", {attached}, RegisterStatementRule::otherDatabaseSentence()},
        {"DETACH other", {}, RegisterStatementRule::otherDatabaseSentence()},
        {"VACUUM", {}, RegisterStatementRule::wholeFileSentence()},
        {"VACUUM INTO ?", {copy}, RegisterStatementRule::wholeFileSentence()},
        {"/* a copy */ vacuum main INTO ?", {copy}, RegisterStatementRule::wholeFileSentence()},
        {"BEGIN EXCLUSIVE", {}, RegisterStatementRule::transactionSentence()},
        {"SAVEPOINT held", {}, RegisterStatementRule::transactionSentence()},
        {"CREATE TEMP TABLE products (code TEXT)", {}, RegisterStatementRule::temporarySentence()},
        {"CREATE TABLE temp.products (code TEXT)", {}, RegisterStatementRule::temporarySentence()},
        {"CREATE TEMP VIEW products AS SELECT 1 AS code",
         {},
         RegisterStatementRule::temporarySentence()},
        {"CREATE TEMP TRIGGER no_sales BEFORE INSERT ON main.products "
         "BEGIN SELECT RAISE(ABORT, 'no'); END",
         {},
         RegisterStatementRule::temporarySentence()},
    };
    // Taken before the first refused statement, as the measure for the comparison after the last.
    const Rows before = settings();
    int written = 0;
    for (const auto& c : cases) {
        // Twenty statements by four ways make eighty rounds, each with its own product, P1 to P80.
        for (const Way way : {Way::execute, Way::rawQuery, Way::batch, Way::transaction}) {
            const QString label =
                QStringLiteral("%1 by %2").arg(QLatin1String(c.sql), QLatin1String(nameOf(way)));
            // The whole sentence is compared, so a statement refused for the wrong reason fails as
            // well.
            EXPECT_EQ(sent(way, QString::fromLatin1(c.sql), c.args), c.sentence)
                << label.toStdString();
            EXPECT_EQ(count(QStringLiteral("products"), QStringLiteral("code LIKE 'WITH-%'")), 0)
                << label.toStdString();
            // The next register's write commits, and so does the principal's own.
            const QString code = QStringLiteral("P%1").arg(++written);
            // A transaction left open or a read-only connection would make this insert fail or its
            // row disappear.
            EXPECT_GT(remote()->insert(QStringLiteral("products"), product(code)), 0)
                << label.toStdString();
            // Exactly one changed row proves two things: the register's insert is committed where
            // the principal sees it, and no lock left on the file keeps the principal from
            // writing.
            EXPECT_EQ(principal_->update(QStringLiteral("products"), {{QStringLiteral("stock"), 1}},
                                         QStringLiteral("code = ?"), {code}),
                      1)
                << label.toStdString();
        }
    }
    // The inserts and updates in between do not touch these values; schema_version, for one, moves
    // only when the schema does.
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(sold(), SaleOutcome::Kind::saved);
    // ATTACH and VACUUM INTO are the two that could have created a file on the principal.
    EXPECT_FALSE(QFileInfo::exists(attached));
    EXPECT_FALSE(QFileInfo::exists(copy));
    // Looks at all the rounds at once: after eighty of them, eighty products must still carry the
    // stock the principal gave them.
    EXPECT_EQ(count(QStringLiteral("products"), QStringLiteral("stock = 1")), written);
}

TEST_F(RegisterStatements, ReadsOfTheSchemaAndSettingsStillAnswer) {
    const auto db = remote();
    // An invalid QVariant in first means that any non-empty answer will do; otherwise it is the
    // expected value of the first column.
    const struct {
        const char* sql;
        QVariantList args;
        QVariant first;
    } cases[] = {
        {"PRAGMA user_version", {}, CompanySchema::kVersion},
        {"PRAGMA main.journal_mode", {}, QStringLiteral("wal")},
        {"PRAGMA foreign_keys", {}, 0},
        {"PRAGMA query_only", {}, 0},
        {"SELECT count(*) FROM pragma_table_info(?) WHERE name = 'code'",
         {QStringLiteral("products")},
         1},
        {"SELECT count(*) FROM pragma_index_list('products')", {}, QVariant()},
        {"PRAGMA table_info(products)", {}, QVariant()},
        {"PRAGMA table_xinfo(products)", {}, QVariant()},
    };
    for (const auto& c : cases) {
        Rows rows;
        EXPECT_NO_THROW(rows = db->rawQuery(QString::fromLatin1(c.sql), c.args)) << c.sql;
        // Stops the test here, because first() on an empty list is not allowed.
        ASSERT_FALSE(rows.isEmpty()) << c.sql;
        if (c.first.isValid()) {
            // Compared as text, since the value read may be a 64-bit integer where the table above
            // holds an int.
            EXPECT_EQ(rows.first().values().first().toString(), c.first.toString()) << c.sql;
        }
    }
    // The structured calls check their names against the schema the same way.
    EXPECT_GT(db->insert(QStringLiteral("products"), product(QStringLiteral("A1"))), 0);
    QueryOptions codes;
    codes.columns = {QStringLiteral("code")};
    // A1 is the only product, so one row shows that the insert arrived and that the named column
    // was accepted.
    EXPECT_EQ(db->query(QStringLiteral("products"), codes).size(), 1);
}

TEST_F(RegisterStatements, ThePrincipalsOwnOperationsAreNotHeldToTheRegistersRule) {
    // An offered operation is the principal's own code: it may use the
    // connection's temporary schema, even right after a register was refused.
    server().offer(QStringLiteral("scratch"), [](AppDb& db, const Json&) {
        db.execute(QStringLiteral("CREATE TEMP TABLE scratch (n INTEGER)"));
        db.execute(QStringLiteral("INSERT INTO scratch VALUES (7)"));
        const qint64 n =
            db.rawQuery(QStringLiteral("SELECT n FROM scratch")).first().toInt(QStringLiteral("n"));
        db.execute(QStringLiteral("DROP TABLE temp.scratch"));
        return Json(n);
    });
    const auto db = remote();
    // The second round shows that the exemption ends with the operation: the same register is
    // refused again right after one has run, and the operation still works after that refusal.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(failureOf([&] { db->execute(QStringLiteral("CREATE TEMP TABLE x (n)")); }),
                  RegisterStatementRule::temporarySentence());
        EXPECT_EQ(db->send({{"op", "scratch"}}), Json(7));
    }
    server().withdraw(QStringLiteral("scratch"));
}
