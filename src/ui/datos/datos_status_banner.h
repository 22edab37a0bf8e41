#pragma once

#include "ui/datos/datos_page_state.h"
#include "ui/shared/app_box.h"

class DatosPage;

// The banner at the top of the data page: how safe the company's data is and
// the one thing to do about it.
class DatosStatusBanner : public AppBox {
    Q_OBJECT
public:
    DatosStatusBanner(const DatosBanner& banner, DatosPage& page, QWidget* parent = nullptr);
};
