/*
 * Exercises RemoteDb over loopback and checks what a register gets back against what the
 * principal's own tables hold. Most tests take a connection from the fixture's remote(), drive it
 * through plain calls, batches or transactions, then look at the result through principal_ or
 * count(). Some also read LanConnection, static state shared by the whole process: a watched
 * database reports its trouble there, and retry() asks that database again. The tests of time
 * limits do without the fixture and use bare addresses or a server that stays silent. One test
 * puts a relay before the server to count connections.
 */
#include "lan_fixture.h"

#include "core/user_error.h"
#include "net/lan_connection.h"
#include "net/remote_db_unavailable.h"
#include "net/remote_outcome_unknown.h"
#include "support/silent_server.h"
#include "support/tcp_relay.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Compared whole with the text the client raises, so a change of wording, accent or full stop
// there has to be made here too.
const QString kRefused = QStringLiteral(
    "La PC principal rechazó la conexión: el código de esta caja no coincide. Volvé a "
    "emparejarla.");
const QString kLostContact = QStringLiteral("Se perdió el contacto con la computadora principal.");

// Fills three columns and leaves the rest, such as stock and cost, to the table's defaults.
// product("A1", 10.0) gives the name "Producto A1". The outer QString turns the joined text into a
// real string even where Qt's string builder makes + yield an expression type.
Row product(const QString& code, double price) {
    return Row{{QStringLiteral("code"), code},
               {QStringLiteral("name"), QString(QStringLiteral("Producto ") + code)},
               {QStringLiteral("price"), price}};
}

// A loopback port on which nothing listens.
int closedPort() {
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Its number is read before probe goes out of scope,
    // and the destructor then stops the listening, so a connection to it finds nobody.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class RemoteDbTest : public LanFixture {};

}  // namespace

TEST_F(RemoteDbTest, StructuredCallsGiveWhatTheLocalExecutorGives) {
    const auto db = remote();
    const qint64 id = db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 10.0));
    EXPECT_GT(id, 0);
    // A1 is already there, so the ignore rule drops this row and answers 0 instead of an id. The
    // price stays 10.0, not 12.5, which the query below confirms.
    EXPECT_EQ(db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 12.5), {},
                         ConflictRule::ignore),
              0);
    db->insert(QStringLiteral("products"), product(QStringLiteral("B2"), 7.25));

    QueryOptions options;
    options.columns = {QStringLiteral("code"), QStringLiteral("price"), QStringLiteral("stock")};
    options.where = QStringLiteral("price > ?");
    // Both prices, 10.0 and 7.25, are above 5. With the descending order B2 comes first, so row 0
    // is B2 and row 1 is A1.
    options.whereArgs = {5};
    options.orderBy = QStringLiteral("code DESC");
    options.limit = 5;
    const Rows rows = db->query(QStringLiteral("products"), options);
    EXPECT_EQ(rows, principal_->query(QStringLiteral("products"), options));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).columns(), (QStringList{QStringLiteral("code"), QStringLiteral("price"),
                                                 QStringLiteral("stock")}));
    // A whole-number real is the delicate case: written as 10 in a text format it could come back
    // as an integer. It has to stay a double.
    EXPECT_EQ(rows.at(1).value(QStringLiteral("price")).typeId(), QMetaType::Double);
    EXPECT_EQ(rows.at(1).value(QStringLiteral("price")).toDouble(), 10.0);

    EXPECT_EQ(db->update(QStringLiteral("products"), Row{{QStringLiteral("stock"), 3}},
                         QStringLiteral("code = ?"), {QStringLiteral("A1")}),
              1);
    // With no condition the update reaches the whole table, hence 2, where the one above touched
    // A1 alone.
    EXPECT_EQ(db->update(QStringLiteral("products"), Row{{QStringLiteral("min_stock"), 1}}), 2);
    EXPECT_EQ(
        db->remove(QStringLiteral("products"), QStringLiteral("code = ?"), {QStringLiteral("B2")}),
        1);
    EXPECT_EQ(count(QStringLiteral("products")), 1);
    EXPECT_EQ(db->remove(QStringLiteral("products")), 1);
}

TEST_F(RemoteDbTest, RawCallsAndValueKindsCrossUnchanged) {
    // A column without type affinity keeps each value's own kind.
    principal_->execute(QStringLiteral("CREATE TABLE samples (name TEXT, value)"));
    const auto db = remote();
    // The length is given because the first byte is zero and would otherwise end the array at
    // once. The bytes 0xfe and 0xff can't occur in UTF-8, so this value can't cross as ordinary
    // text.
    const QByteArray bytes("\x00\x01\xfe\xff png", 8);
    db->insert(QStringLiteral("samples"), Row{{QStringLiteral("name"), QStringLiteral("bytes")},
                                              {QStringLiteral("value"), bytes}});
    db->execute(QStringLiteral("INSERT INTO samples (name, value) VALUES (?, ?)"),
                {QStringLiteral("real"), 10.0});
    // The integer 10 beside the real 10.0 above: the two are equal as numbers, so the type checks
    // further down are what tells them apart.
    EXPECT_GT(db->rawInsert(QStringLiteral("INSERT INTO samples (name, value) VALUES (?, ?)"),
                            {QStringLiteral("int"), 10}),
              0);
    // An invalid QVariant stands for NULL. It has to stay distinct from the empty text inserted
    // next.
    db->insert(QStringLiteral("samples"), Row{{QStringLiteral("name"), QStringLiteral("none")},
                                              {QStringLiteral("value"), QVariant()}});
    db->insert(QStringLiteral("samples"), Row{{QStringLiteral("name"), QStringLiteral("text")},
                                              {QStringLiteral("value"), QStringLiteral("")}});

    const QString sql =
        QStringLiteral("SELECT name, value FROM samples WHERE name <> ? ORDER BY name");
    // Sorted by name the rows are bytes, int, none, real, text, which is the order the indexes 0
    // to 4 below rely on. No sample is called "nothing", so the condition keeps the five rows
    // while still sending an argument.
    const Rows rows = db->rawQuery(sql, {QStringLiteral("nothing")});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows, principal_->rawQuery(sql, {QStringLiteral("nothing")}));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("value")).toByteArray(), bytes);
    // Bound as a plain int, read back as the 64-bit integer type that SQLite's integers use.
    EXPECT_EQ(rows.at(1).value(QStringLiteral("value")).typeId(), QMetaType::LongLong);
    EXPECT_FALSE(rows.at(2).value(QStringLiteral("value")).isValid());
    EXPECT_EQ(rows.at(3).value(QStringLiteral("value")).typeId(), QMetaType::Double);
    EXPECT_EQ(rows.at(4).value(QStringLiteral("value")), QVariant(QStringLiteral("")));

    EXPECT_EQ(db->rawUpdate(QStringLiteral("UPDATE samples SET value = ? WHERE name = ?"),
                            {QStringLiteral("x"), QStringLiteral("int")}),
              1);
    // Five rows less the one named int makes four deleted, and the count below finds the one left.
    EXPECT_EQ(db->rawDelete(QStringLiteral("DELETE FROM samples WHERE name <> ?"),
                            {QStringLiteral("int")}),
              4);
    EXPECT_EQ(count(QStringLiteral("samples")), 1);
}

TEST_F(RemoteDbTest, AColumnNamedKeyWorksAsAnyOther) {
    const auto db = remote();
    db->insert(QStringLiteral("app_meta"),
               Row{{QStringLiteral("key"), QStringLiteral("tema")},
                   {QStringLiteral("value"), QStringLiteral("1")}},
               {}, ConflictRule::replace);
    QueryOptions options;
    // The condition is raw SQL, so the test quotes the keyword itself. In the inserted row and in
    // the column list the name goes in bare, and the quoting is left to the code that builds the
    // statement.
    options.where = QStringLiteral("\"key\" = ?");
    options.whereArgs = {QStringLiteral("tema")};
    options.columns = {QStringLiteral("key"), QStringLiteral("value")};
    const Rows rows = db->query(QStringLiteral("app_meta"), options);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toText(QStringLiteral("value")), QStringLiteral("1"));
}

TEST_F(RemoteDbTest, EngineErrorsArriveWithTheirText) {
    const auto db = remote();
    db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
    const QString duplicate = failureOf([&] {
        db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1), {},
                   ConflictRule::abort);
    });
    // Looks for one word of the engine's message, so the test doesn't depend on the rest of its
    // wording.
    EXPECT_TRUE(duplicate.contains(QStringLiteral("UNIQUE"))) << duplicate.toStdString();
    EXPECT_FALSE(
        failureOf([&] { db->rawQuery(QStringLiteral("SELECT * FROM nowhere")); }).isEmpty());
}

// The engine's English text stays for the program (it tells a missing table
// from other failures); the cashier reads the Spanish sentence.
TEST_F(RemoteDbTest, AnEngineErrorIsToldInSpanishAndKeepsItsTextForTheProgram) {
    const auto db = remote();
    db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
    // Pairs a failing call with the sentence the cashier should read. The lambdas hold db by
    // reference, so they have to run while it is in scope, as the loop below does.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* sentence;
    } cases[] = {
        {"a duplicate code",
         [&] {
             db->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1), {},
                        ConflictRule::abort);
         },
         "La base de datos no pudo hacer lo pedido. Volvé a intentar; si sigue pasando, avisale "
         "a soporte."},
        {"a missing table", [&] { db->rawQuery(QStringLiteral("SELECT * FROM nowhere")); },
         "A la base de datos de este negocio le falta una tabla: puede ser de otra versión del "
         "programa o estar dañada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no failure";
        } catch (const RemoteDbUnavailable& e) {
            // answered() is true because the principal did reply, with an error. That separates a
            // refused statement from a principal that couldn't be reached.
            EXPECT_TRUE(e.answered());
            EXPECT_EQ(e.userMessage(), QString::fromUtf8(c.sentence));
            EXPECT_NE(e.message(), e.userMessage()) << "the engine's text is kept";
        }
    }
}

TEST_F(RemoteDbTest, BatchesReturnOneResultPerOperation) {
    const auto db = remote();
    auto batch = db->batch();
    batch->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
    batch->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1), {},
                  ConflictRule::ignore);
    // Later operations see what earlier ones wrote: this update finds the A1 queued first, and the
    // unit Bulto is added, changed and removed within the same batch.
    batch->update(QStringLiteral("products"), Row{{QStringLiteral("stock"), 4.5}},
                  QStringLiteral("code = ?"), {QStringLiteral("A1")});
    batch->execute(QStringLiteral("UPDATE products SET cost = ?"), {2});
    batch->rawInsert(QStringLiteral("INSERT INTO units (name) VALUES (?)"),
                     {QStringLiteral("Bulto")});
    batch->rawUpdate(QStringLiteral("UPDATE units SET abbr = ? WHERE name = ?"),
                     {QStringLiteral("cj"), QStringLiteral("Bulto")});
    batch->remove(QStringLiteral("units"), QStringLiteral("name = ?"), {QStringLiteral("Bulto")});
    const QVariantList results = batch->commit();
    // Results keep the order of the queue, one slot per call, including those with nothing to
    // tell. Slot 3 is the execute, which gives an invalid value, while slots 2, 5 and 6 hold the
    // number of rows touched, 1 in these cases.
    ASSERT_EQ(results.size(), 7);
    EXPECT_GT(results.at(0).toLongLong(), 0);
    EXPECT_EQ(results.at(2).toLongLong(), 1);
    EXPECT_FALSE(results.at(3).isValid());
    EXPECT_EQ(results.at(5).toLongLong(), 1);
    EXPECT_EQ(results.at(6).toLongLong(), 1);

    auto quiet = db->batch();
    quiet->insert(QStringLiteral("products"), product(QStringLiteral("B2"), 1));
    // Passing true asks for no results, so the list is empty although the row is written. The
    // count of 2 below is A1 plus this B2.
    EXPECT_TRUE(quiet->commit(true).isEmpty());
    EXPECT_EQ(count(QStringLiteral("products")), 2);
}

TEST_F(RemoteDbTest, AFailingBatchWritesNothingAndKeepsItsQueue) {
    const auto db = remote();
    auto batch = db->batch();
    batch->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
    // The same code again with no conflict rule, so this insert fails and the first one has to be
    // undone with it.
    batch->insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
    EXPECT_THROW(batch->commit(), RemoteDbUnavailable);
    EXPECT_EQ(count(QStringLiteral("products")), 0);
    principal_->remove(QStringLiteral("products"));
    // A second commit fails the same way because both inserts are still queued. Had the queue been
    // emptied, commit would return an empty list without an error, as an empty batch does.
    EXPECT_THROW(batch->commit(), RemoteDbUnavailable);
}

TEST_F(RemoteDbTest, AnEmptyBatchSendsNothing) {
    // Nothing listens on that port, so a request would end in an exception. The empty result
    // therefore shows that no request was needed.
    RemoteDb db(QStringLiteral("127.0.0.1"), closedPort(), kCode);
    EXPECT_TRUE(db.batch()->commit().isEmpty());
}

TEST_F(RemoteDbTest, ATransactionCommitsEverythingOrNothing) {
    const auto db = remote();
    // Whatever the action returns becomes the result of transaction(), here the id of the new
    // product.
    const qint64 id = db->transaction([](AppExec& exec) {
        const qint64 made =
            exec.insert(QStringLiteral("products"), product(QStringLiteral("A1"), 1));
        auto lines = exec.batch();
        lines->insert(QStringLiteral("units"),
                      Row{{QStringLiteral("name"), QStringLiteral("Bulto")}});
        lines->commit(true);
        QueryOptions bulto;
        bulto.where = QStringLiteral("name = 'Bulto'");
        // Runs before the commit: a query in the transaction already sees the row its own batch
        // has written.
        EXPECT_EQ(exec.query(QStringLiteral("units"), bulto).size(), 1);
        return made;
    });
    EXPECT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("units"), QStringLiteral("name = 'Bulto'")), 1);

    try {
        db->transaction([](AppExec& exec) {
            exec.insert(QStringLiteral("products"), product(QStringLiteral("B2"), 1));
            // An error raised by the action ends the transaction with a rollback and reaches the
            // caller with its own type and text, not wrapped as a connection failure.
            throw UserError(QStringLiteral("Sin existencias"));
        });
        FAIL() << "the action's error must reach the caller";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sin existencias"));
    }
    // Only A1 from the first transaction remains, since B2 was rolled back. The empty id below
    // shows that the register has also let go of its transaction.
    EXPECT_EQ(count(QStringLiteral("products")), 1);
    EXPECT_TRUE(db->openTransaction().isEmpty());
    // The principal can write again at once: the rollback released the lock.
    principal_->insert(QStringLiteral("products"), product(QStringLiteral("C3"), 1));
}

TEST_F(RemoteDbTest, ASecondTransactionOnTheSameRegisterIsRefused) {
    const auto db = remote();
    db->transaction([&](AppExec&) {
        try {
            // The inner call is refused with an error; it doesn't join the transaction in
            // progress. The error is caught inside the outer action, so the outer transaction ends
            // normally.
            db->transaction([](AppExec&) {});
            ADD_FAILURE() << "nested transaction accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Ya hay una operación en curso en esta caja."));
        }
    });
}

TEST_F(RemoteDbTest, AWrongOrMissingCodeIsRefusedWithTheSentence) {
    // A wrong code, no code at all, and the right one in lower case: the comparison is
    // case-sensitive.
    for (const QString& code : {QStringLiteral("ZZZ-ZZZ-ZZZ"), QString(), kCode.toLower()}) {
        const auto db = remote(code);
        EXPECT_EQ(failureOf([&] { db->hello(); }), kRefused);
        EXPECT_EQ(failureOf([&] { db->query(QStringLiteral("products")); }), kRefused);
    }
    // The right code still gets in after the refusals, so wrong attempts don't lock the register
    // out.
    EXPECT_EQ(remote()->hello(), kCompany);
}

TEST_F(RemoteDbTest, OnlyTheWatchedDatabaseReportsToTheConnectionState) {
    auto& problem = LanConnection::problem();
    // Made without the second argument, so it isn't watched: its refusal reaches the caller but
    // leaves the shared state empty.
    const auto pairingTest = remote(QStringLiteral("ZZZ-ZZZ-ZZZ"));
    EXPECT_THROW(pairingTest->hello(), RemoteDbUnavailable);
    EXPECT_FALSE(problem.value().has_value());

    const auto current = remote(QStringLiteral("ZZZ-ZZZ-ZZZ"), true);
    EXPECT_THROW(current->query(QStringLiteral("products")), RemoteDbUnavailable);
    EXPECT_EQ(problem.value(), kRefused);
    EXPECT_FALSE(LanConnection::retry());

    // Opening a new watched database clears the trouble left by the previous one before any
    // request is made.
    const auto repaired = remote(kCode, true);
    EXPECT_FALSE(problem.value().has_value());
    // Read before the stop, so that the server can come back on the same port, the one that
    // repaired still points to.
    const int port = server().port();
    server().stop();
    EXPECT_THROW(repaired->query(QStringLiteral("products")), RemoteDbUnavailable);
    EXPECT_EQ(problem.value(), kLostContact);
    EXPECT_FALSE(LanConnection::retry());
    server().start(port, dbPath_, kCompany);
    ASSERT_TRUE(server().isRunning());
    // The probe now gets an answer, and a successful retry also clears the reported problem, with
    // no other call on the database.
    EXPECT_TRUE(LanConnection::retry());
    EXPECT_FALSE(problem.value().has_value());
}

TEST_F(RemoteDbTest, RetryWithoutProbeAnswersYes) {
    // Drops whatever an earlier test left to probe. With nothing to ask, retry() answers true.
    LanConnection::forget();
    EXPECT_TRUE(LanConnection::retry());
}

TEST_F(RemoteDbTest, APairingTestWithAnUnreachablePcLeavesTheLinkAlone) {
    const auto current = remote(kCode, true);
    RemoteDb pairingTest(QStringLiteral("127.0.0.1"), closedPort(), kCode);
    EXPECT_EQ(failureOf([&] { pairingTest.hello(); }),
              QStringLiteral("No se puede hablar con la PC principal (127.0.0.1). Revisá que esté "
                             "encendida, con Tavrin abierto y conectada a la misma red."));
    EXPECT_FALSE(LanConnection::problem().value().has_value());
    // The retry probe is still the current company's database.
    server().stop();
    EXPECT_FALSE(LanConnection::retry());
    EXPECT_EQ(LanConnection::problem().value(), kLostContact);
}

TEST_F(RemoteDbTest, AClosedDatabaseFailsWithoutReporting) {
    // Watched on purpose: a close made by the program itself must not show up as a lost
    // connection.
    const auto db = remote(kCode, true);
    db->close();
    const QString failure = failureOf([&] { db->hello(); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Falló la conexión con la PC principal: ")));
    EXPECT_FALSE(LanConnection::problem().value().has_value());
    // The closed database is no longer the retry probe.
    EXPECT_TRUE(LanConnection::retry());
}

TEST(RemoteDbTimeLimits, PrivateAddressesGetTheShorterLimits) {
    struct Case {
        const char* host;
        bool local;
    };
    const Case cases[] = {{"172.31.0.5", true},  {"192.168.1.20", true}, {"10.0.0.1", true},
                          {"127.0.0.1", true},   {"172.32.0.5", false},  {"172.15.0.1", false},
                          {"26.14.90.3", false}, {"100.64.0.1", false},  {"principal.local", false},
                          {"fe80::1", false},    {"192.168.1", false}};
    for (const Case& c : cases) {
        const QString host = QString::fromLatin1(c.host);
        EXPECT_EQ(RemoteDb::isLocalNetworkAddress(host), c.local) << c.host;
        const RemoteDb db(host, 7345, QStringLiteral("ABC-DEF-GH2"));
        EXPECT_EQ(db.connectTimeLimit().count(), c.local ? 5 : 12) << c.host;
        EXPECT_EQ(db.replyTimeLimit().count(), c.local ? 20 : 35) << c.host;
    }
}

// A request with limits of its own gives up on a principal that took it and
// never answers within those limits, while every other request keeps the
// connection's own; closing the database cuts it at once.
TEST(RemoteDbTimeLimits, ARequestWithItsOwnLimitsGivesUpOnASilentPrincipalWithinThem) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    SilentServer silent;
    RemoteDb db(QStringLiteral("127.0.0.1"), silent.port(), QStringLiteral("ABC-DEF-GH2"));
    const RemoteDb::RequestTimeLimits limits{milliseconds(500), milliseconds(700)};
    const LanCodec::Json hello = LanCodec::request(QStringLiteral("hello"));

    const auto start = steady_clock::now();
    // The request was sent and no reply came, so the caller can't know whether it took effect. The
    // type of the exception says so.
    EXPECT_THROW(db.sendIfOffered(hello, limits), RemoteOutcomeUnknown) << "it went out";
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, limits.reply);
    // The 1500 ms on top leave room for a slow machine. The lower bound above shows that the
    // request really waited for its whole reply limit.
    EXPECT_LT(waited, limits.reply + milliseconds(1500));
    EXPECT_EQ(db.replyTimeLimit().count(), 20) << "the connection's own limit stays";

    // The pause lets the request below get under way before the close. The thread holds db by
    // reference, so it is joined before db goes out of scope.
    std::thread closer([&db] {
        std::this_thread::sleep_for(milliseconds(300));
        db.close();
    });
    const auto cut = steady_clock::now();
    EXPECT_THROW(db.sendIfOffered(
                     hello, RemoteDb::RequestTimeLimits{milliseconds(5000), milliseconds(10000)}),
                 RemoteDbUnavailable);
    closer.join();
    // Below both limits of the request, 5000 and 10000 ms, so a pass means that the close ended
    // the wait and not a limit running out.
    EXPECT_LT(steady_clock::now() - cut, milliseconds(3000)) << "closing cut it";
}

// Requests with limits of their own (a register's sales) keep a connection
// of their own between them, as the usual requests keep theirs, and each
// kind keeps the other's apart.
TEST_F(RemoteDbTest, RequestsWithTheirOwnLimitsKeepAConnectionOfTheirOwn) {
    using std::chrono::milliseconds;
    TcpRelay relay(server().port());
    RemoteDb db(QStringLiteral("127.0.0.1"), relay.port(), kCode);
    const RemoteDb::RequestTimeLimits limits{milliseconds(1500), milliseconds(3000)};
    const LanCodec::Json hello = LanCodec::request(QStringLiteral("hello"));

    // Alternates the two kinds of request for three rounds. Six requests over two connections
    // prove the reuse; a connection dropped at each change of kind would push the count higher.
    for (int ask = 0; ask < 3; ++ask) {
        ASSERT_TRUE(db.sendIfOffered(hello, limits));
        EXPECT_EQ(db.hello(), kCompany);
    }

    EXPECT_EQ(relay.connections(), 2) << "one for each kind of request";
}
