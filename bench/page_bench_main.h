#pragma once

#include "bench_company.h"
#include "sized_companies.h"

#include <QApplication>

#include <memory>

// The main of a benchmark of pages over sized companies: an offscreen
// application on this run's folder, with `sized` serving its companies while
// the registered benchmarks run.
inline int runPageBenchmarks(int argc, char** argv, std::unique_ptr<SizedCompanies>& sized) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    sized = std::make_unique<SizedCompanies>(company.folder());
    const int result = BenchCompany::run(argc, argv);
    sized.reset();
    return result;
}
