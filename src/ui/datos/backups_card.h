#pragma once

#include "ui/shared/app_box.h"

class DatosPage;
class DatosPageState;
struct BackupFile;

// "Respaldos guardados": the newest backups with their kind, size and actions.
class BackupsCard : public AppBox {
    Q_OBJECT
public:
    BackupsCard(const DatosPageState& state, DatosPage& page, QWidget* parent = nullptr);

private:
    QWidget* table(const DatosPageState& state, DatosPage& page);
    QWidget* row(const BackupFile& backup, DatosPage& page);
};
