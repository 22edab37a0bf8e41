#pragma once

#include "support/temp_data_dir.h"

class AppDb;

// A fresh company database at the current schema in a temporary data folder,
// open in the process-wide holder for the life of the object.
class TempCompany {
public:
    explicit TempCompany(bool withSample = false);
    ~TempCompany();

    AppDb& db();
    QString dbPath() const;
    const TempDataDir& data() const { return data_; }

private:
    TempDataDir data_;
};
