/*
 * Hands paths to the desktop; a true result means the request was launched, not that a window
 * appeared.
 */
#include "platform/file_manager.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool FileManager::reveal(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    return QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}

bool FileManager::open(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
