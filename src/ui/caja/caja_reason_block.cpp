#include "ui/caja/caja_motivo_block.h"

#include "ui/caja/caja_page_state.h"
#include "ui/shared/app_input.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_theme.h"
#include "ui/shared/flow_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kFieldWidth = 320;

AppBoxDecoration amberBox() {
    AppBoxDecoration box;
    box.fill = AppColorRole::warning;
    box.fillOpacity = 0.10;
    box.border = AppInk(AppColorRole::warning);
    box.borderOpacity = 0.45;
    box.radius = 14;
    return box;
}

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
    auto* change = chip->findChild<QVariantAnimation*>();
    double from = selected ? 0.0 : 1.0;
    if (!change) {
        change = new QVariantAnimation(chip);
        change->setDuration(kChipChangeMs);
        QObject::connect(change, &QVariantAnimation::valueChanged, chip,
                         [chip](const QVariant& share) { paintChip(chip, share.toDouble()); });
    } else if (change->state() == QAbstractAnimation::Running) {
        from = change->currentValue().toDouble();
        change->stop();
    }
    change->setStartValue(from);
    change->setEndValue(selected ? 1.0 : 0.0);
    change->start();
}

}  // namespace

CajaMotivoBlock::CajaMotivoBlock(bool apertura, QString& motivo, std::function<void()> onEdited,
                                 QWidget* parent)
    : AppBox(parent, amberBox()),
      apertura_(apertura),
      motivo_(motivo),
      onEdited_(std::move(onEdited)) {
    setObjectName(apertura ? QStringLiteral("motivoApertura") : QStringLiteral("motivoCierre"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    heading_ = new AppLabel(QString(), {14, 700, AppColorRole::warning});
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    auto* line = new AppLabel(QStringLiteral("Si querés, dejá dicho por qué. Queda en el corte."),
                              {13, 400, AppColorRole::muted});
    line->setWordWrap(true);
    layout->addWidget(line);
    chipRow_ = new QWidget;
    auto* flow = new FlowLayout(chipRow_, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chipRow_);

    field_ = new QLineEdit(motivo_);
    auto* input = appInput(field_, QStringLiteral("O escribilo con tus palabras"));
    input->setMaximumWidth(kFieldWidth);
    layout->addWidget(input);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        motivo_ = text;
        markChips();
        if (onEdited_)
            onEdited_();
    });
    hide();
}

void CajaMotivoBlock::update(const std::optional<JuicioDelHorario>& juicio) {
    if (!CajaPageState::fueraDeHora(juicio)) {
        hide();
        return;
    }
    const bool tarde = juicio->estado == EstadoDelHorario::tarde;
    heading_->setText(QStringLiteral("Estás ") +
                      (apertura_ ? QStringLiteral("abriendo") : QStringLiteral("cerrando")) + u' ' +
                      juicio->enPalabras() + u' ' +
                      (tarde ? QStringLiteral("después") : QStringLiteral("antes")) +
                      QStringLiteral(" de las ") + juicio->hora.value_or(QString()));
    if (shownState_ != juicio->estado) {
        shownState_ = juicio->estado;
        setChips(CajaPageState::motivosSugeridos(apertura_, juicio->estado));
    }
    if (field_->text() != motivo_)
        field_->setText(motivo_);
    markChips();
    show();
}

void CajaMotivoBlock::setChips(const QStringList& motivos) {
    qDeleteAll(chips_);
    chips_.clear();
    for (const QString& motivo : motivos) {
        auto* chip = new QPushButton(motivo, chipRow_);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setObjectName(QStringLiteral("chip:") + motivo);
        connect(chip, &QPushButton::clicked, this, [this, motivo] { toggle(motivo); });
        chipRow_->layout()->addWidget(chip);
        chip->setProperty(kLit, motivo == motivo_);
        AppTheme::follow(chip, [chip] { paintChipAsIs(chip); });
        chips_ << chip;
    }
    chipRow_->setVisible(!chips_.isEmpty());
}

void CajaMotivoBlock::markChips() {
    for (QPushButton* chip : std::as_const(chips_)) {
        const bool selected = chip->text() == motivo_;
        chip->setChecked(selected);
        if (chip->property(kLit).toBool() != selected) {
            chip->setProperty(kLit, selected);
            animateChip(chip, selected);
        }
    }
}

void CajaMotivoBlock::toggle(const QString& motivo) {
    motivo_ = motivo_ == motivo ? QString() : motivo;
    field_->setText(motivo_);
    markChips();
    if (onEdited_)
        onEdited_();
}
