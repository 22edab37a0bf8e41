#pragma once

#include "core/horario_de_caja.h"
#include "ui/shared/layout/app_box.h"

#include <optional>

class AppLabel;
class AppIconTile;
class AppPrimaryButton;
class CajaReasonBlock;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Cerrar caja (arqueo)": the closing-time band, the counted cash and a note,
// the reason for closing out of hours, the difference against the expected
// cash (hidden in blind mode) and the button that closes the register.
class CajaCloseCard : public AppBox {
    Q_OBJECT
public:
    // What was typed before the page was drawn again.
    struct Typed {
        QString counted;
        QString note;
        QString reason;
    };

    // Blind, it leaves the difference panel out.
    CajaCloseCard(const Typed& typed, bool blind, QWidget* parent = nullptr);

    // Brings the band, the reason block and the difference panel up to date
    // in place: the closing-time warning (none hides the band), closing now
    // judged against the hours, and the count minus the expected cash.
    void refresh(const std::optional<AvisoDeCierre>& warning,
                 const std::optional<JuicioDelHorario>& closing,
                 const std::optional<double>& difference);
    void setBusy(bool busy);

    QLineEdit* countField() const { return count_; }
    QPlainTextEdit* noteField() const { return note_; }
    CajaReasonBlock* reason() const { return reason_; }
    // Null in blind mode.
    AppBox* panel() const { return panel_; }
    AppLabel* panelLabel() const { return panelLabel_; }
    AppLabel* panelAmount() const { return panelAmount_; }
    AppBox* band() const { return band_; }
    AppLabel* bandText() const { return bandText_; }
    QPushButton* postponeButton() const { return postpone_; }
    AppPrimaryButton* closeButton() const { return close_; }

Q_SIGNALS:
    void countEdited(const QString& text);
    void noteEdited(const QString& text);
    void reasonEdited(const QString& reason);
    void closeRequested();
    // "Ahora no" on the closing-time band.
    void postponeRequested();

private:
    QWidget* buildBand();
    QWidget* buildPanel();
    void refreshBand(const std::optional<AvisoDeCierre>& warning);
    void refreshPanel(const std::optional<double>& difference);

    AppBox* band_ = nullptr;
    AppIconTile* bandIcon_ = nullptr;
    AppLabel* bandText_ = nullptr;
    QPushButton* postpone_ = nullptr;
    QLineEdit* count_;
    QPlainTextEdit* note_;
    CajaReasonBlock* reason_;
    AppBox* panel_ = nullptr;
    AppIconTile* panelIcon_ = nullptr;
    AppLabel* panelLabel_ = nullptr;
    AppLabel* panelAmount_ = nullptr;
    AppPrimaryButton* close_;
};
