/*
 * Reads the whole products table with plain sqlite3 calls, as a floor to compare other ways of
 * reading against. The constructor opens the file read-only and prepares one statement, which each
 * read() steps to the end and rewinds. The result is a byte count by stored type, so two reads of
 * unchanged data give the same figure.
 */
#pragma once

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

// Every product row of a company file read through sqlite3 alone, each value
// taken out as the type it is stored in.
class BareProducts {
public:
    explicit BareProducts(const QString& file) {
        const int opened =
            sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        // The statement is prepared only if the file opened; either failure ends in the same
        // exception, with sqlite3's own message.
        if (opened != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "SELECT * FROM products", -1, &rows_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~BareProducts() {
        // The statement goes before the connection it belongs to.
        sqlite3_finalize(rows_);
        sqlite3_close_v2(db_);
    }
    // A copy would finalize the same statement and close the same connection a second time.
    BareProducts(const BareProducts&) = delete;
    BareProducts& operator=(const BareProducts&) = delete;

    // The bytes of the values read.
    qint64 read() {
        qint64 bytes = 0;
        const int columns = sqlite3_column_count(rows_);
        while (sqlite3_step(rows_) == SQLITE_ROW)
            for (int column = 0; column < columns; ++column)
                bytes += readValue(column);
        // Rewinds the statement so that the next call starts again at the first row.
        sqlite3_reset(rows_);
        return bytes;
    }

private:
    // Takes the value with the accessor of its stored type, so sqlite3 converts nothing. A row
    // holding an integer, the text 'abc' and a NULL adds 8 + 3 + 0 = 11 bytes.
    qint64 readValue(int column) {
        switch (sqlite3_column_type(rows_, column)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(rows_, column));
                return sizeof(sqlite3_int64);
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(rows_, column));
                return sizeof(double);
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(rows_, column));
                return sqlite3_column_bytes(rows_, column);
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(rows_, column));
                return sqlite3_column_bytes(rows_, column);
            default:
                return 0;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* rows_ = nullptr;
};
