/*
 * Keeps one current rule per thread; nested checks replace it and restore the previous one.
 */
#include "db/statement_check.h"

namespace {

thread_local StatementCheck::Rule gRule = nullptr;

}  // namespace

StatementCheck::StatementCheck(Rule rule) : previous_(gRule) {
    gRule = rule;
}

StatementCheck::~StatementCheck() {
    gRule = previous_;
}

StatementCheck::Rule StatementCheck::current() {
    return gRule;
}
