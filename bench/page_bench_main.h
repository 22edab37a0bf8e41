#pragma once

#include "bench_company.h"
#include "bench_report_company.h"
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

// The main of a benchmark of report pages: an offscreen application on the
// report benchmark company of `products` products and `sales` sales.
inline int runReportPageBenchmarks(int argc, char** argv, int products, int sales) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    BenchReportCompany::fill(company.folder(), products, sales);
    return BenchCompany::run(argc, argv);
}
