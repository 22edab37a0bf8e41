/*
 * Rethrows a captured exception so that its type can be told by catch clauses, then puts the
 * engine's result code to the caller's test.
 */
#include "net/engine_failure.h"

#include "db/db_error.h"
#include "net/remote_db_unavailable.h"

bool EngineFailure::where(const std::exception_ptr& failure,
                          const std::function<bool(int)>& holds) {
    try {
        std::rethrow_exception(failure);
    } catch (const RemoteDbUnavailable& e) {
        return !e.answered() || holds(e.principalCode());
    } catch (const DbError& e) {
        return holds(e.code());
    } catch (...) {
        return false;
    }
}
