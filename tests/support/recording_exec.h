#pragma once

#include "db/app_exec.h"

#include <QList>
#include <QString>

// An executor that passes every call on to another and writes down each read:
// its statement, how many rows it brought back and the values it was given.
class RecordingExec : public AppExec {
public:
    struct Read {
        QString sql;
        qsizetype rows = 0;
        QVariantList args = {};
    };

    explicit RecordingExec(AppExec& inner) : inner_(inner) {}

    // The rows brought back by the reads whose statement mentions `text`.
    qsizetype rowsReadFrom(const QString& text) const;

    Rows query(const QString& table, const QueryOptions& options = {}) override;
    Rows rawQuery(const QString& sql, const QVariantList& args = {}) override;
    void eachRow(const QString& sql, const QVariantList& args, const RowSink& onRow) override;
    qint64 insert(const QString& table, const Row& values, const QString& nullColumnHack = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 update(const QString& table, const Row& values, const QString& where = {},
                  const QVariantList& whereArgs = {},
                  std::optional<ConflictRule> conflict = std::nullopt) override;
    qint64 remove(const QString& table, const QString& where = {},
                  const QVariantList& whereArgs = {}) override;
    void execute(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawInsert(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawUpdate(const QString& sql, const QVariantList& args = {}) override;
    qint64 rawDelete(const QString& sql, const QVariantList& args = {}) override;
    std::unique_ptr<AppBatch> batch() override { return inner_.batch(); }
    void afterCommit(std::function<void()> work) override { inner_.afterCommit(std::move(work)); }

    QList<Read> reads;

private:
    AppExec& inner_;
};
