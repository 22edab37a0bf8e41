#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program's data folder into a fresh temporary folder for the life
// of the object, with an empty machine settings store; the folder it replaced
// comes back with the object's end.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QString previous_;
    QTemporaryDir dir_;
};
