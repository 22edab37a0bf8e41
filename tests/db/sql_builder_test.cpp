/*
 * Checks the SQL text and bound arguments that SqlBuilder returns, without opening a database. A
 * test passes a table name with options or values and compares the resulting SqlStatement with
 * literal SQL. Values travel as ? placeholders next to a parallel argument list, while nulls are
 * written straight into the text, so the tests watch that the two stay in step. Input that cannot
 * form a usable statement, such as an update with no values, must throw DbError instead of
 * yielding broken SQL.
 */
#include "db/sql_builder.h"

#include "db/db_error.h"

#include <gtest/gtest.h>

namespace {

// The label is printed on failure, because the cases share one loop and the SQL alone would not
// name the culprit.
struct QueryCase {
    const char* label;
    QueryOptions options;
    const char* sql;
};

QueryOptions withWhere() {
    QueryOptions o;
    o.where = QStringLiteral("price > ?");
    o.whereArgs = {10};
    return o;
}

// Fills the clauses together so the expected text also pins their order. The limit and offset
// become digits in the text, and only the 0 for stock is bound.
QueryOptions everything() {
    QueryOptions o;
    o.distinct = true;
    o.columns = {QStringLiteral("category"), QStringLiteral("COUNT(*) AS n")};
    o.where = QStringLiteral("stock > ?");
    o.whereArgs = {0};
    o.groupBy = QStringLiteral("category");
    o.having = QStringLiteral("n > 1");
    o.orderBy = QStringLiteral("category");
    o.limit = 10;
    o.offset = 20;
    return o;
}

QueryOptions onlyLimit() {
    QueryOptions o;
    o.limit = 5;
    return o;
}

// SQLite accepts OFFSET only after a LIMIT, so the expected text gains LIMIT -1, which SQLite
// reads as no limit.
QueryOptions onlyOffset() {
    QueryOptions o;
    o.offset = 5;
    return o;
}

// Pairs a reserved word with an ordinary name: key comes out in quotes, value stays bare.
QueryOptions keywordColumns() {
    QueryOptions o;
    o.columns = {QStringLiteral("key"), QStringLiteral("value")};
    return o;
}

}  // namespace

TEST(SqlBuilder, QueryForms) {
    const QueryCase cases[] = {
        {"plain", {}, "SELECT * FROM products"},
        {"where", withWhere(), "SELECT * FROM products WHERE price > ?"},
        {"all parts", everything(),
         "SELECT DISTINCT category, COUNT(*) AS n FROM products WHERE stock > ? GROUP BY category "
         "HAVING n > 1 ORDER BY category LIMIT 10 OFFSET 20"},
        {"limit only", onlyLimit(), "SELECT * FROM products LIMIT 5"},
        {"offset only", onlyOffset(), "SELECT * FROM products LIMIT -1 OFFSET 5"},
        {"keyword column", keywordColumns(), "SELECT \"key\", value FROM products"},
    };
    for (const QueryCase& c : cases) {
        const SqlStatement statement = SqlBuilder::query(QStringLiteral("products"), c.options);
        EXPECT_EQ(statement.sql.toStdString(), c.sql) << c.label;
        // For "all parts" the list must be {0} and not {0, 10, 20}; an extra entry would have no
        // placeholder to bind to.
        EXPECT_EQ(statement.args, c.options.whereArgs) << c.label;
    }
}

TEST(SqlBuilder, HavingWithoutGroupByIsRefused) {
    QueryOptions o;
    o.having = QStringLiteral("COUNT(*) > 1");
    EXPECT_THROW(SqlBuilder::query(QStringLiteral("sales"), o), DbError);
}

TEST(SqlBuilder, InsertWritesNullWithoutPlaceholder) {
    const SqlStatement s = SqlBuilder::insert(QStringLiteral("sale_items"),
                                              {{QStringLiteral("code"), QStringLiteral("A1")},
                                               {QStringLiteral("variant_id"), QVariant()},
                                               {QStringLiteral("qty"), 2.5}},
                                              {}, std::nullopt);
    EXPECT_EQ(s.sql, "INSERT INTO sale_items (code, variant_id, qty) VALUES (?, NULL, ?)");
    // Three columns but two arguments: the null went into the text, so keeping it in the list
    // would push 2.5 past the second placeholder.
    EXPECT_EQ(s.args, (QVariantList{QStringLiteral("A1"), 2.5}));
}

TEST(SqlBuilder, InsertWithConflictRuleAndKeywordColumn) {
    const SqlStatement s = SqlBuilder::insert(QStringLiteral("app_meta"),
                                              {{QStringLiteral("key"), QStringLiteral("k")},
                                               {QStringLiteral("value"), QStringLiteral("v")}},
                                              {}, ConflictRule::replace);
    EXPECT_EQ(s.sql, "INSERT OR REPLACE INTO app_meta (\"key\", value) VALUES (?, ?)");
}

// An insert without values has no column to name. Passing one as the third argument gives a valid
// row of NULL instead of the error.
TEST(SqlBuilder, EmptyInsertNeedsNullColumnHack) {
    EXPECT_THROW(SqlBuilder::insert(QStringLiteral("t"), {}, {}, std::nullopt), DbError);
    const SqlStatement s =
        SqlBuilder::insert(QStringLiteral("t"), {}, QStringLiteral("note"), ConflictRule::ignore);
    EXPECT_EQ(s.sql, "INSERT OR IGNORE INTO t (note) VALUES (NULL)");
    EXPECT_TRUE(s.args.isEmpty());
}

TEST(SqlBuilder, UpdateForms) {
    const SqlStatement s = SqlBuilder::update(QStringLiteral("sales"),
                                              {{QStringLiteral("status"), QStringLiteral("paid")},
                                               {QStringLiteral("voided_by"), QVariant()}},
                                              QStringLiteral("id = ?"), {7}, ConflictRule::abort);
    EXPECT_EQ(s.sql, "UPDATE OR ABORT sales SET status = ?, voided_by = NULL WHERE id = ?");
    // Arguments bind left to right, so the SET values must come before those of WHERE: "paid"
    // first, then 7. The null adds nothing.
    EXPECT_EQ(s.args, (QVariantList{QStringLiteral("paid"), 7}));

    // An empty condition drops the WHERE clause altogether, so the statement addresses the whole
    // table.
    const SqlStatement all = SqlBuilder::update(
        QStringLiteral("sales"), {{QStringLiteral("paid"), 0}}, {}, {}, std::nullopt);
    EXPECT_EQ(all.sql, "UPDATE sales SET paid = ?");
}

TEST(SqlBuilder, EmptyUpdateIsRefused) {
    EXPECT_THROW(SqlBuilder::update(QStringLiteral("sales"), {}, {}, {}, std::nullopt), DbError);
}

TEST(SqlBuilder, DeleteForms) {
    EXPECT_EQ(SqlBuilder::remove(QStringLiteral("sales"), {}, {}).sql, "DELETE FROM sales");
    const SqlStatement s =
        SqlBuilder::remove(QStringLiteral("sales"), QStringLiteral("id = ?"), {3});
    EXPECT_EQ(s.sql, "DELETE FROM sales WHERE id = ?");
    EXPECT_EQ(s.args, QVariantList{3});
}
