#pragma once

#include "db/app_exec.h"
#include "net/lan_codec.h"

// The database operations of the LAN protocol, run on the principal's side on
// an executor (the shared database or a register's transaction): decodes the
// request's fields, checks its names against the schema and answers the
// encoded result.
class LanOperations {
public:
    // query, rawQuery, insert, update, delete, execute, rawInsert, rawUpdate,
    // rawDelete and batch.
    static bool offers(const QString& op);
    static LanCodec::Json run(AppExec& exec, const QString& op, const LanCodec::Json& request);

private:
    static LanCodec::Json runBatch(AppExec& exec, const LanCodec::Json& request);
    // Queues one member of a batch; members of another kind are skipped.
    static void addToBatch(AppExec& exec, AppBatch& batch, const LanCodec::Json& member);
    static QString checkedTable(AppExec& exec, const LanCodec::Json& request, bool orView = false);
    static Row checkedValues(AppExec& exec, const QString& table, const LanCodec::Json& request);
    static QString checkedNullColumnHack(AppExec& exec, const QString& table,
                                         const LanCodec::Json& request);
};
