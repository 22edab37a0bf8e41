#pragma once

class AppExec;

// Base of every repository: works on the executor it was handed (joining the
// caller's transaction) or, without one, on the open company's database.
class Repository {
public:
    explicit Repository(AppExec* exec = nullptr) : exec_(exec) {}

protected:
    AppExec& db() const;

private:
    AppExec* exec_;
};
