#include "ui/transfers/transfer_file_saver.h"

bool TransferFileSaver::save(QWidget*, const QString&, const QString&, const QString&) {
    return false;
}

QString TransferFileSaver::fileNameOf(const QString& name) { return name; }
