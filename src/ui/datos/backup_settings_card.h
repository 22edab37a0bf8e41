#pragma once

#include "ui/shared/app_box.h"

#include <functional>

class DatosPage;
class DatosPageState;
class QLayout;

// "Respaldo automático": how often, how many to keep and the outside folder.
// Its controls act at once and stay usable while the page is busy.
class BackupSettingsCard : public AppBox {
    Q_OBJECT
public:
    BackupSettingsCard(const DatosPageState& state, DatosPage& page, QWidget* parent = nullptr);

private:
    static QLayout* chips(const QList<int>& values, int selected,
                          const std::function<QString(int)>& label,
                          const std::function<void(int)>& choose);
    static QWidget* outsideFolder(const DatosPageState& state, DatosPage& page);
};
