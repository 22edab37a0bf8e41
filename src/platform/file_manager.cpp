#include "platform/file_manager.h"

#include <QFileInfo>
#include <QProcess>

bool FileManager::reveal(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    return QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}
