/*
 * Builds a tinted box that asks for a reason when the register opens or closes out of hours, with
 * chips and a text field working on one shared string, `reason_`. The owner calls `update` with
 * the current judgement, which hides the box or refreshes its heading, chips and field. Typing and
 * clicking a chip both set `reason_`, run `markChips` and emit `edited`, so chips and field agree
 * whichever was used. The free functions paint a chip from a share between 0 and 1 and animate it
 * between its two looks.
 */
#include "ui/caja/caja_reason_block.h"

#include "ui/caja/caja_page_state.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kFieldWidth = 320;

constexpr int kChipChangeMs = 200;
const char* const kLit = "lit";

QColor mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

// Selected (1): solid amber with white text; not selected (0): white with dark
// amber text; in between while it changes.
void paintChip(QPushButton* chip, double selected) {
    const QColor amber = AppTheme::color(AppColorRole::warning);
    const QColor dark = AppTheme::textColor(AppColorRole::warning);
    chip->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 14px; padding: 5px "
                       "12px; font-size: 13px; font-weight: 600; color: %2; background: %3; }")
            .arg(AppTheme::css(amber), AppTheme::css(mixed(dark, Qt::white, selected)),
                 AppTheme::css(mixed(AppTheme::colors().surface, amber, selected))));
}

void paintChipAsIs(QPushButton* chip) {
    paintChip(chip, chip->property(kLit).toBool() ? 1.0 : 0.0);
}

// Moves the chip's look to its new state over a short moment.
void animateChip(QPushButton* chip, bool selected) {
    // Each chip keeps one animation as its child, made at the first change, reused later and
    // deleted with the chip.
    auto* change = chip->findChild<QVariantAnimation*>();
    double from = selected ? 0.0 : 1.0;
    if (!change) {
        change = new QVariantAnimation(chip);
        change->setDuration(kChipChangeMs);
        QObject::connect(change, &QVariantAnimation::valueChanged, chip,
                         [chip](const QVariant& share) { paintChip(chip, share.toDouble()); });
    } else if (change->state() == QAbstractAnimation::Running) {
        // A change that interrupts another starts from the share reached: a chip unticked at 0.4
        // on its way to 1 goes from 0.4 to 0 without a jump.
        from = change->currentValue().toDouble();
        change->stop();
    }
    change->setStartValue(from);
    change->setEndValue(selected ? 1.0 : 0.0);
    change->start();
}

}  // namespace

CajaReasonBlock::CajaReasonBlock(bool opening, const QString& reason, QWidget* parent)
    : AppBox(parent, tintedFrame(AppColorRole::warning, 0.10, 0.45, 14)),
      opening_(opening),
      reason_(reason) {
    setObjectName(opening ? QStringLiteral("motivoApertura") : QStringLiteral("motivoCierre"));
    auto* layout = columnLayout(this, 8, {14, 12, 14, 12});
    heading_ = wrappedLabel(QString(), {14, 700, AppColorRole::warning});
    layout->addWidget(heading_);
    auto* line = wrappedLabel(QStringLiteral("Si querés, dejá dicho por qué. Queda en el corte."),
                              {13, 400, AppColorRole::muted});
    layout->addWidget(line);
    chipRow_ = new QWidget;
    auto* flow = new FlowLayout(chipRow_, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chipRow_);

    field_ = new QLineEdit(reason_);
    auto* input = appInput(field_, QStringLiteral("O escribilo con tus palabras"));
    input->setMaximumWidth(kFieldWidth);
    layout->addWidget(input);
    // `textEdited` fires for the user's typing but not for `setText`, so the writes in `update`
    // and `toggle` do not come back here as edits.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        reason_ = text;
        markChips();
        Q_EMIT edited(reason_);
    });
    hide();
}

void CajaReasonBlock::update(const std::optional<JuicioDelHorario>& judgement) {
    if (!CajaPageState::outOfHours(judgement)) {
        hide();
        return;
    }
    const bool late = judgement->estado == EstadoDelHorario::tarde;
    heading_->setText(QStringLiteral("Estás ") +
                      (opening_ ? QStringLiteral("abriendo") : QStringLiteral("cerrando")) + u' ' +
                      judgement->enPalabras() + u' ' +
                      (late ? QStringLiteral("después") : QStringLiteral("antes")) +
                      QStringLiteral(" de las ") + judgement->hora.value_or(QString()));
    // The chips are rebuilt only when the state differs from the last one shown; repeated updates
    // keep the buttons and any animation under way.
    if (shownState_ != judgement->estado) {
        shownState_ = judgement->estado;
        setChips(CajaPageState::suggestedReasons(opening_, judgement->estado));
    }
    // Writing an equal text again would still move the cursor to the end while the user types.
    if (field_->text() != reason_)
        field_->setText(reason_);
    markChips();
    show();
}

void CajaReasonBlock::setChips(const QStringList& reasons) {
    qDeleteAll(chips_);
    chips_.clear();
    for (const QString& reason : reasons) {
        auto* chip = new QPushButton(reason, chipRow_);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setObjectName(QStringLiteral("chip:") + reason);
        connect(chip, &QPushButton::clicked, this, [this, reason] { toggle(reason); });
        chipRow_->layout()->addWidget(chip);
        // Stored at creation so that the `markChips` call in `update` finds no difference and a
        // chip that already matches does not animate.
        chip->setProperty(kLit, reason == reason_);
        AppTheme::follow(chip, [chip] { paintChipAsIs(chip); });
        chips_ << chip;
    }
    chipRow_->setVisible(!chips_.isEmpty());
}

// The match is on the exact text, so typing a chip's words lights it and one more letter puts it
// out. `setChecked` also overrides the tick that a checkable button flips by itself when clicked.
void CajaReasonBlock::markChips() {
    for (QPushButton* chip : std::as_const(chips_)) {
        const bool selected = chip->text() == reason_;
        chip->setChecked(selected);
        if (chip->property(kLit).toBool() != selected) {
            chip->setProperty(kLit, selected);
            animateChip(chip, selected);
        }
    }
}

// Clicking the chip that matches the reason clears it; clicking another replaces whatever was
// typed.
void CajaReasonBlock::toggle(const QString& reason) {
    reason_ = reason_ == reason ? QString() : reason;
    field_->setText(reason_);
    markChips();
    Q_EMIT edited(reason_);
}
