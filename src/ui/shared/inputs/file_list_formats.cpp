/*
 * Sits between the QFileSystemModel and its view and rewrites two columns of displayed text,
 * passing other requests through.
 */
#include "ui/shared/inputs/file_list_formats.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of the toolkit's file list.
constexpr int kSizeColumn = 1;
// These numbers follow QFileSystemModel's column order: name, size, type, date.
constexpr int kModifiedColumn = 3;

}  // namespace

QVariant FileListFormats::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, not the proxy's.
    const QModelIndex file = mapToSource(index);
    if (index.column() == kModifiedColumn)
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    // Folders keep the model's own text. A file of 1536 bytes shows as 1.5 KB, counted in steps of
    // 1024.
    if (index.column() == kSizeColumn && !files->isDir(file))
        return QLocale().formattedDataSize(files->size(file), 1,
                                           QLocale::DataSizeTraditionalFormat);
    return QIdentityProxyModel::data(index, role);
}
