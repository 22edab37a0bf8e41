#pragma once

#include "data/models/company.h"
#include "fingerprint_fixture.h"
#include "support/temp_company.h"

#include <QString>

#include <memory>

class AppDb;
class AppExec;

// Two branches of one business in one test. "A" is the company open in the
// holder, on its file or as a LAN register when the test runs that way; "B"
// is a second company file in A's temporary data folder, opened beside it
// (and, on demand, served on loopback as a principal PC of its own).
class TwoBranches {
public:
    static inline const QString kA = QStringLiteral("A");
    static inline const QString kB = QStringLiteral("B");

    TwoBranches();
    ~TwoBranches();
    TwoBranches(const TwoBranches&) = delete;
    TwoBranches& operator=(const TwoBranches&) = delete;

    AppDb& a();
    // Opened again when closed.
    AppDb& b();
    void closeB();
    QString bPath() const;

    // B as the registry of this PC lists a company on its own file.
    Company bOnThisPc() const;
    // Serves B's file through the LanServer on loopback and answers B as a
    // remote company of the registry. Only while A is on its own file: the
    // server serves one company at a time.
    Company bOverLan();

    TempCompany& company() { return a_; }

private:
    TempCompany a_;
    std::unique_ptr<AppDb> b_;
    bool serving_ = false;
};

// A product of a branch with the given stock.
void addProduct(AppExec& exec, const QString& code, const QString& name, double stock,
                double cost = 10, double price = 15, bool exempt = false);

// The stock of one product; -1 when the branch has no such product.
double stockOf(AppExec& exec, const QString& code);
