/*
 * Builds the card where a cashier enters the counted cash and closes the register, and keeps it
 * current without rebuilding it. The constructor lays the widgets out once and puts back the text
 * it is handed. From then on typing and clicks leave as signals, while refresh() brings in the
 * closing-time warning, the judgement on the hours and the difference. The card works out no
 * difference itself: whoever listens to countEdited has to pass the result back through refresh().
 */
#include "ui/caja/caja_close_card.h"

#include "core/money.h"
#include "ui/caja/caja_reason_block.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by the band and the difference panel, so both keep the same frame and differ only in
// their ink.
AppBoxDecoration tint(AppInk ink) {
    return tintedFrame(ink, 0.10, 0.35, 14);
}

AppLabel* caption(const QString& text) {
    return new AppLabel(text, {13, 600, AppColorRole::muted});
}

}  // namespace

CajaCloseCard::CajaCloseCard(const Typed& typed, bool blind, QWidget* parent) : AppBox(parent) {
    setObjectName(QStringLiteral("closeCard"));
    auto* layout = columnLayout(this, 10, {20, 18, 20, 18});
    layout->addWidget(new AppCardTitle(
        QStringLiteral("lock"), QStringLiteral("Cerrar caja (arqueo)"), AppColorRole::danger));
    layout->addWidget(buildBand());

    layout->addWidget(caption(QStringLiteral("Efectivo contado")));
    count_ = new QLineEdit(typed.counted);
    count_->setObjectName(QStringLiteral("countedCash"));
    layout->addWidget(appMoneyInput(
        count_, {},
        {.hint = QStringLiteral("Ingrese el monto en L"), .suffix = QStringLiteral("L")}));
    // textEdited fires for the user's edits but not for setText(), so code that fills in this
    // field does not come back as countEdited.
    connect(count_, &QLineEdit::textEdited, this, &CajaCloseCard::countEdited);

    auto* note = new AppTextArea(QStringLiteral("Nota (opcional)"), 2, 2);
    note_ = note->field();
    note_->setPlaceholderText(QStringLiteral("Ej. Observaciones del cierre..."));
    // Set before the connect below: QPlainTextEdit emits textChanged for changes made by code too,
    // so connecting first would send the restored note out again as a fresh edit.
    note_->setPlainText(typed.note);
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this] { Q_EMIT noteEdited(note_->toPlainText()); });
    layout->addWidget(note);

    reason_ = new CajaReasonBlock(false, typed.reason);
    connect(reason_, &CajaReasonBlock::edited, this, &CajaCloseCard::reasonEdited);
    layout->addWidget(reason_);
    if (!blind)
        layout->addWidget(buildPanel());

    close_ = new AppPrimaryButton(
        QStringLiteral("lock"), QStringLiteral("Cerrar caja"), [this] { Q_EMIT closeRequested(); },
        AppColorRole::danger);
    close_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(close_);
}

// The band starts visible with no text and in the warning colour. Its words, final colour and
// visibility come from refreshBand(), so refresh() has to run once before the card is shown.
QWidget* CajaCloseCard::buildBand() {
    band_ = new AppBox(nullptr, tint(AppColorRole::warning));
    band_->setObjectName(QStringLiteral("closingBand"));
    auto* row = rowLayout(band_, 8, {12, 8, 8, 8});
    bandIcon_ = new AppIconTile(QStringLiteral("schedule"), AppColorRole::warning, {22, 18, 6, 0});
    row->addWidget(bandIcon_);
    bandText_ = wrappedLabel(QString(), {13, 600, AppColorRole::warning});
    row->addWidget(bandText_, 1);
    postpone_ = appTextButton(QStringLiteral("Ahora no"));
    connect(postpone_, &QPushButton::clicked, this, &CajaCloseCard::postponeRequested);
    row->addWidget(postpone_);
    return band_;
}

// Both labels start empty and get their text and ink from refreshPanel(). The column of texts
// takes the spare width, which keeps the icon at its own size beside it.
QWidget* CajaCloseCard::buildPanel() {
    panel_ = new AppBox;
    panel_->setObjectName(QStringLiteral("differencePanel"));
    auto* row = rowLayout(panel_, 12, {14, 12, 14, 12});
    panelIcon_ =
        new AppIconTile(QStringLiteral("check_circle"), AppColorRole::muted, {36, 22, 10, 0.12});
    row->addWidget(panelIcon_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    panelLabel_ = new AppLabel(QString(), {12.5, 600, AppColorRole::muted});
    panelAmount_ = new AppLabel(QString(), {22, 800, AppColorRole::muted});
    texts->addWidget(panelLabel_);
    texts->addWidget(panelAmount_);
    row->addLayout(texts, 1);
    return panel_;
}

// Leaves the count and note fields alone, so it can run while someone is typing in them, for
// instance in answer to countEdited.
void CajaCloseCard::refresh(const std::optional<AvisoDeCierre>& warning,
                            const std::optional<JuicioDelHorario>& closing,
                            const std::optional<double>& difference) {
    refreshBand(warning);
    reason_->update(closing);
    refreshPanel(difference);
}

void CajaCloseCard::refreshBand(const std::optional<AvisoDeCierre>& warning) {
    // Visibility is settled before the early return, so a band shown earlier goes away once the
    // warning does.
    band_->setVisible(warning.has_value());
    if (!warning)
        return;
    // The minutes count down to the closing hour and turn negative after it: -5 reads "Pasaron 5
    // min" in the danger colour, while 0 still reads "Faltan 0 min" in the warning one.
    const bool passed = warning->minutos < 0;
    const AppInk ink = passed ? AppInk(AppColorRole::danger) : AppInk(AppColorRole::warning);
    band_->setDecoration(tint(ink));
    bandIcon_->setInk(ink);
    bandText_->setTextStyle({13, 600, ink});
    bandText_->setText(passed ? QStringLiteral("Pasaron %1 min de la hora de cerrar (%2)")
                                    .arg(-warning->minutos)
                                    .arg(warning->hora)
                              : QStringLiteral("Faltan %1 min para cerrar la caja (%2)")
                                    .arg(warning->minutos)
                                    .arg(warning->hora));
}

void CajaCloseCard::refreshPanel(const std::optional<double>& difference) {
    // The panel exists only when the card was not built blind, and its icon and labels are created
    // along with it, so this one test covers all four pointers.
    if (!panel_)
        return;
    // These defaults stand for no difference yet, shown muted with an amount of 0. A difference
    // that is present and equal to 0 is another case, with its own label and the success colour.
    AppInk ink = AppColorRole::muted;
    QString label = QStringLiteral("Diferencia");
    QString icon = QStringLiteral("check_circle");
    if (difference) {
        if (*difference == 0) {
            ink = AppColorRole::success;
            label = QStringLiteral("Cuadra exacto");
        } else {
            ink = *difference > 0 ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::danger);
            label = *difference > 0 ? QStringLiteral("Sobrante") : QStringLiteral("Faltante");
            icon = QStringLiteral("error_outline");
        }
    }
    panel_->setDecoration(tint(ink));
    panelIcon_->setInk(ink);
    panelIcon_->setIcon(icon);
    panelLabel_->setTextStyle({12.5, 600, ink});
    panelLabel_->setText(label);
    panelAmount_->setTextStyle({22, 800, ink});
    // The label already tells the direction, so the sign is dropped: -25 shows as "Faltante" over
    // an amount of 25.
    panelAmount_->setText(Money::format(std::abs(difference.value_or(0))));
}

// Disables both actions together, so neither a second close nor a postponement can be clicked
// while one is under way. The count, note and reason are not touched.
void CajaCloseCard::setBusy(bool busy) {
    close_->setEnabled(!busy);
    postpone_->setEnabled(!busy);
}
