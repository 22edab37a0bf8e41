#pragma once

#include "db/app_exec.h"
#include "db/sql_statement.h"
#include "net/lan_codec.h"

#include <string>

// The database operations of the LAN protocol, run on the principal's side on
// an executor (the shared database or a register's transaction): decodes the
// request's fields, checks its names against the schema and answers the
// encoded result. Its statements run under the register's StatementCheck
// (RegisterStatementRule).
class LanOperations {
public:
    // query, rawQuery, insert, update, delete, execute, rawInsert, rawUpdate,
    // rawDelete and batch.
    static bool offers(const QString& op);
    // The JSON text of the reply's `result`. Rows are written as they are
    // read, and refused once they pass LanRowsWriter's limit.
    static std::string run(AppExec& exec, const QString& op, const LanCodec::Json& request);

    // The longest text or byte string the principal reads or makes for a
    // register; longer ones fail before they are built. A value that long
    // would pass the reply's limit anyway.
    static int maxValueBytes();
    static QString tooLargeValueSentence();
    static QString unknownBatchMemberSentence(const QString& op);

private:
    static std::string answer(AppExec& exec, const QString& op, const LanCodec::Json& request);
    static std::string rows(AppExec& exec, const SqlStatement& statement, LanCodec::RowShape shape);
    static LanCodec::Json runBatch(AppExec& exec, const LanCodec::Json& request);
    // Queues one member of a batch; a member of a kind a batch cannot carry
    // refuses the whole batch.
    static void addToBatch(AppExec& exec, AppBatch& batch, const LanCodec::Json& member);
    static QString checkedTable(AppExec& exec, const LanCodec::Json& request, bool orView = false);
    static Row checkedValues(AppExec& exec, const QString& table, const LanCodec::Json& request);
    static QString checkedNullColumnHack(AppExec& exec, const QString& table,
                                         const LanCodec::Json& request);
};
