#pragma once

#include "ui/shared/layout/app_box.h"

#include <functional>

class QLayout;

// "Respaldo automático": how often, how many to keep and the outside folder.
// Its controls act at once and stay usable while the page is busy.
class BackupSettingsCard : public AppBox {
    Q_OBJECT
public:
    // `extraDir` is the outside folder, empty while there is none.
    BackupSettingsCard(int everyMinutes, int keepCount, const QString& extraDir,
                       QWidget* parent = nullptr);

Q_SIGNALS:
    void everyChosen(int minutes);
    void keepChosen(int count);
    // "Elegir carpeta" or "Cambiar"
    void pickFolderRequested();
    // "Quitar"
    void clearFolderRequested();

private:
    static QLayout* chips(const QList<int>& values, int selected,
                          const std::function<QString(int)>& label,
                          const std::function<void(int)>& choose);
    QWidget* outsideFolder(const QString& extraDir);
};
