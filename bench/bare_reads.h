#pragma once

#include "data/company/local_db.h"
#include "db/search_has_function.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// Statements run through sqlite3 alone on a company file, beside the
// program doing the same reads: every row stepped and each value taken out
// as the type it is stored in. `search_has` is there as in the program.
class BareReads {
public:
    BareReads(const QString& file, std::initializer_list<const char*> statements)
        : BareReads(file, std::vector<std::string>(statements.begin(), statements.end())) {}
    BareReads(const QString& file, const std::vector<std::string>& statements) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The page cache the program's connections keep, and its search function.
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        registerSearchHas(db_);
        for (const std::string& sql : statements) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db_));
            statements_.push_back(statement);
        }
    }
    ~BareReads() {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    BareReads(const BareReads&) = delete;
    BareReads& operator=(const BareReads&) = delete;

    // The bytes of the values read.
    qint64 read() {
        qint64 bytes = 0;
        for (sqlite3_stmt* statement : statements_) {
            const int columns = sqlite3_column_count(statement);
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int column = 0; column < columns; ++column)
                    bytes += sqlite3_column_bytes(statement, column);
            sqlite3_reset(statement);
        }
        return bytes;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// The benchmark's loop over the reads on the open company's file, with the
// bytes they read.
inline void measureBareReads(benchmark::State& state, const std::vector<std::string>& statements) {
    BareReads bare(LocalDb::instance().filePath(), statements);
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = bare.read();
    state.counters["bytes"] = static_cast<double>(bytes);
}
inline void measureBareReads(benchmark::State& state,
                             std::initializer_list<const char*> statements) {
    measureBareReads(state, std::vector<std::string>(statements.begin(), statements.end()));
}
