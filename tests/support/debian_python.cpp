/*
 * Picks the interpreter by fixed path, else whichever python3 PATH finds.
 */
#include "support/debian_python.h"

#include <QFileInfo>

QString debianPython() {
    static const QString kDebian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(kDebian) ? kDebian : QStringLiteral("python3");
}
