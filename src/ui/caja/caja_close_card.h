#pragma once

#include "ui/shared/app_box.h"

class AppLabel;
class AppIconTile;
class AppPrimaryButton;
class CajaMotivoBlock;
class CajaPage;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Cerrar caja (arqueo)": the closing-time band, the counted cash and a note,
// the reason for closing out of hours, the difference against the expected
// cash (hidden in blind mode) and the button that closes the register.
class CajaCloseCard : public AppBox {
    Q_OBJECT
public:
    explicit CajaCloseCard(CajaPage& page, QWidget* parent = nullptr);

    // Brings the band, the reason block and the difference panel up to date
    // with the typed texts and the clock, in place.
    void refresh();
    void setBusy(bool busy);

    QLineEdit* countField() const { return count_; }
    QPlainTextEdit* noteField() const { return note_; }
    CajaMotivoBlock* motivo() const { return motivo_; }
    // Null in blind mode.
    AppBox* panel() const { return panel_; }
    AppLabel* panelLabel() const { return panelLabel_; }
    AppLabel* panelAmount() const { return panelAmount_; }
    AppBox* band() const { return band_; }
    AppLabel* bandText() const { return bandText_; }
    QPushButton* postponeButton() const { return postpone_; }
    AppPrimaryButton* closeButton() const { return close_; }

private:
    QWidget* buildBand();
    QWidget* buildPanel();
    void refreshBand();
    void refreshPanel();

    CajaPage& page_;
    AppBox* band_ = nullptr;
    AppIconTile* bandIcon_ = nullptr;
    AppLabel* bandText_ = nullptr;
    QPushButton* postpone_ = nullptr;
    QLineEdit* count_;
    QPlainTextEdit* note_;
    CajaMotivoBlock* motivo_;
    AppBox* panel_ = nullptr;
    AppIconTile* panelIcon_ = nullptr;
    AppLabel* panelLabel_ = nullptr;
    AppLabel* panelAmount_ = nullptr;
    AppPrimaryButton* close_;
};
