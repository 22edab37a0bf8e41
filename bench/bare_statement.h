/*
 * Replays one recorded read directly on sqlite3, to time it without the program's own layers and
 * to show how SQLite plans it. The constructor opens the file read-only, prepares the SQL and
 * binds the recorded values once. rows() can then be called repeatedly on that statement, while
 * plan() prepares a second one from the same SQL and leaves the first untouched.
 */
#pragma once

#include "support/recording_exec.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

// sqlite3 alone on the company file: one statement, its values bound, every
// row stepped through and each value read as it is stored, nothing converted.
class BareStatement {
public:
    BareStatement(const QString& file, const RecordingExec::Read& read) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The page cache the program's connections keep.
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        statement_ = prepare(read.sql);
        // SQLite numbers parameters from 1 and the list counts from 0, so the value at 0 goes to
        // parameter 1.
        for (int i = 0; i < read.args.size(); ++i)
            bind(i + 1, read.args.at(i));
    }
    ~BareStatement() {
        sqlite3_finalize(statement_);
        sqlite3_close_v2(db_);
    }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    qint64 rows() {
        qint64 count = 0;
        const int columns = sqlite3_column_count(statement_);
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            ++count;
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement_, column));
        }
        // A reset rewinds the statement but keeps its bound values, so the next call runs the same
        // query without binding again.
        sqlite3_reset(statement_);
        return count;
    }

    // The plan's lines, each indented under its parent.
    QString plan() {
        // sqlite3_sql gives back the text with its placeholders, not the bound values, so the
        // explaining statement has the same parameters as the original.
        sqlite3_stmt* explain = prepare(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                        QString::fromUtf8(sqlite3_sql(statement_)));
        // EXPLAIN QUERY PLAN describes the query without running it, so the recorded values are
        // not needed here.
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement_); ++i)
            sqlite3_bind_text(explain, i, "", 0, SQLITE_STATIC);
        QHash<int, int> depth;
        QString text;
        while (sqlite3_step(explain) == SQLITE_ROW) {
            const int id = sqlite3_column_int(explain, 0);
            depth[id] = depth.value(sqlite3_column_int(explain, 1), -1) + 1;
            text +=
                QString(depth[id] * 2, u' ') +
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) +
                u'\n';
        }
        sqlite3_finalize(explain);
        return text;
    }

private:
    // Each value as the program binds it: whole numbers, reals and text.
    void bind(int index, const QVariant& value) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(statement_, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(statement_, index, value.toDouble());
            break;
        // Types not listed above are bound as their text.
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes sqlite3 take its own copy, needed because `text` is gone at
            // the end of this block, before the statement is stepped.
            sqlite3_bind_text(statement_, index, text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
        }
    }

    // The caller owns the returned statement and must finalize it: the destructor does so for the
    // main one, plan() for its own. Throws with sqlite3's message if the SQL does not compile.
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};
