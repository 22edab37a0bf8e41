/*
 * Gives repositories the executor they were handed, or the open company's database.
 */
#include "data/repository.h"

#include "data/company/local_db.h"

AppExec& Repository::db() const { return exec_ ? *exec_ : LocalDb::instance().database(); }
