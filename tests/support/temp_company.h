#pragma once

#include "support/temp_data_dir.h"

#include <memory>

class AppDb;
class LanCompany;

// A fresh company database at the current schema in a temporary data folder,
// open in the process-wide holder for the life of the object, on the file
// itself or through the LAN protocol.
class TempCompany {
public:
    enum class Executor { local, lan };

    explicit TempCompany(bool withSample = false);
    ~TempCompany();

    AppDb& db();
    QString dbPath() const;
    const TempDataDir& data() const { return data_; }

    // How the companies made from now on are reached.
    static void useExecutor(Executor executor);

private:
    TempDataDir data_;
    std::unique_ptr<LanCompany> lan_;
};
