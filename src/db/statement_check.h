#pragma once

#include <QString>

// A rule for the statements that one thread prepares on a SQLite connection
// while a StatementCheck lives on that thread. SQLite's authorizer, installed
// on every connection when it opens, asks the innermost live check's rule
// about each action a statement would take; a refused statement fails before
// it runs, with the rule's sentence as a UserError. A connection's own
// transaction control is never asked about.
class StatementCheck {
public:
    // The sentence that refuses the action, empty to allow it. `action` is
    // one of SQLite's authorizer codes; `first`, `second` and `database` are
    // its details of the action, any of them null when it has none.
    using Rule = QString (*)(int action, const char* first, const char* second,
                             const char* database);

    explicit StatementCheck(Rule rule);
    ~StatementCheck();
    StatementCheck(const StatementCheck&) = delete;
    StatementCheck& operator=(const StatementCheck&) = delete;

    // The rule of this thread's innermost live check; null when there is none.
    static Rule current();

private:
    Rule previous_;
};
