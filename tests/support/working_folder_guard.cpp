/*
 * Makes one folder the working directory of the process, then after each test removes what was
 * left in it and fails that test with the names.
 */
#include "support/working_folder_guard.h"

#include <QFileInfo>

WorkingFolderGuard::WorkingFolderGuard(const QString& folder) : folder_(folder) {
    folder_.mkpath(QStringLiteral("."));
    QDir::setCurrent(folder_.path());
}

void WorkingFolderGuard::OnTestEnd(const ::testing::TestInfo&) {
    const QFileInfoList left = folder_.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System);
    if (left.isEmpty())
        return;
    QStringList names;
    for (const QFileInfo& entry : left) {
        names.append(entry.fileName());
        // A link to a folder goes as a file does, so the folder it points to keeps its content.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    ADD_FAILURE() << "The test left files in the working folder, outside its temporary one: "
                  << names.join(QStringLiteral(", ")).toStdString();
}
