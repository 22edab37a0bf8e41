#pragma once

#include "ui/shared/app_box.h"

class DatosPage;

// "Empezar de cero": the wipe of trial data, with its three options.
class ResetCard : public AppBox {
    Q_OBJECT
public:
    explicit ResetCard(DatosPage& page, QWidget* parent = nullptr);
};
