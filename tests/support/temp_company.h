#pragma once

#include "support/temp_data_dir.h"

#include <QString>
#include <QVariant>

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
    // What `column` holds for the product of `code`; null when none has it.
    // `column` is the test's own fixed name.
    QVariant productValue(const QString& code, const QString& column);
    // A product sold at `price` that cost half of it, with `stock` on hand; its id.
    qint64 addProduct(const QString& code, const QString& name, double price, double stock,
                      bool exempt = false);
    const TempDataDir& data() const { return data_; }

    // How the companies made from now on are reached.
    static void useExecutor(Executor executor);

private:
    TempDataDir data_;
    std::unique_ptr<LanCompany> lan_;
};
