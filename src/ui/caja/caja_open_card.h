#pragma once

#include "ui/shared/app_box.h"

class AppPrimaryButton;
class CajaMotivoBlock;
class CajaPage;
class QLineEdit;

// "Abrir caja": the float the drawer starts with and, when the business has a
// schedule and the opening is out of it, the reason block.
class CajaOpenCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaOpenCard(CajaPage& page, QWidget* parent = nullptr);

    // The reason block follows the clock.
    void refresh();
    void setBusy(bool busy);

    QLineEdit* floatField() const { return float_; }
    CajaMotivoBlock* motivo() const { return motivo_; }
    AppPrimaryButton* openButton() const { return open_; }

private:
    CajaPage& page_;
    QLineEdit* float_;
    CajaMotivoBlock* motivo_;
    AppPrimaryButton* open_;
};
