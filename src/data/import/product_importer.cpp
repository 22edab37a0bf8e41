#include "data/import/product_importer.h"

#include "core/user_error.h"
#include "db/app_exec.h"

#include <utility>

ProductImporter::ProductImporter(AppDb& db, QString userName)
    : db_(db), userName_(std::move(userName)) {}

TextRows ProductImporter::readRows(const QByteArray&, const QString&) {
    throw UserError(QStringLiteral("Todavía no se puede importar."));
}

TextRows ProductImporter::readFile(const QString&) {
    throw UserError(QStringLiteral("Todavía no se puede importar."));
}

ImportResult ProductImporter::importProducts(const TextRows&, const Progress&) const {
    return {};
}

QByteArray ProductImporter::csvTemplate() {
    return {};
}
