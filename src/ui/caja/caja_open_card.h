#pragma once

#include "core/horario_de_caja.h"
#include "ui/shared/layout/app_box.h"

#include <optional>

class AppInput;
class AppPrimaryButton;
class CajaReasonBlock;
class QLineEdit;

// "Abrir caja": the float the drawer starts with and, when the business has a
// schedule and the opening is out of it, the reason block.
class CajaOpenCard : public AppBox {
    Q_OBJECT
public:
    // Starts with the texts typed before the page was drawn again.
    CajaOpenCard(const QString& openingCash, const QString& reason, QWidget* parent = nullptr);

    // The reason block follows the opening judged now.
    void refresh(const std::optional<JuicioDelHorario>& opening);
    void setBusy(bool busy);

    QLineEdit* floatField() const { return float_; }
    AppInput* floatInput() const { return floatInput_; }
    CajaReasonBlock* reason() const { return reason_; }
    AppPrimaryButton* openButton() const { return open_; }

Q_SIGNALS:
    void openingCashEdited(const QString& text);
    void reasonEdited(const QString& reason);
    // Only with a float that can be read.
    void openRequested();

private:
    QLineEdit* float_;
    AppInput* floatInput_;
    CajaReasonBlock* reason_;
    AppPrimaryButton* open_;
};
