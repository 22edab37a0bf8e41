#pragma once

#include "core/app_paths.h"
#include "data/company/local_db.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A benchmark program's company: the data folders in a temporary home and a
// fresh company file there, open in the process-wide holder; then the
// benchmarks given on the command line run.
class BenchCompany {
public:
    BenchCompany() {
        qputenv("XDG_DATA_HOME", (home_.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/config")).toUtf8());
    }

    // Call after the QCoreApplication exists.
    AppDb& open() {
        AppPaths::useDataDir(home_.path());
        LocalDb::instance().switchTo(home_.filePath(QStringLiteral("bench.db")), false);
        return LocalDb::instance().database();
    }

    // This run's temporary folder.
    QString folder() const { return home_.path(); }

    static int run(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        LocalDb::instance().close();
        return 0;
    }

private:
    QTemporaryDir home_;
};
