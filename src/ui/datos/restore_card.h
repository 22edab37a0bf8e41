#pragma once

#include "ui/shared/app_box.h"

class DatosPage;

// "Restaurar": bring back a backup or a package from another computer.
class RestoreCard : public AppBox {
    Q_OBJECT
public:
    explicit RestoreCard(DatosPage& page, QWidget* parent = nullptr);
};
