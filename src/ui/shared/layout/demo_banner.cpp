/*
 * Builds a warning band, hidden at first, and decides once whether to show it. The first show
 * event queues check(), which calls the stored function and reveals the band, with its outer
 * margins, if the answer holds more than blanks. The banner hides only its band and not itself,
 * since its own show event is what starts the check. Apart from that, phoneChanged() moves the
 * reset button between two cells of the grid.
 */
#include "ui/shared/layout/demo_banner.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

DemoBanner::DemoBanner(SeededRubro seededRubro, std::function<void()> onReset, QMargins margin,
                       QWidget* parent)
    : AppResponsiveWidget(parent), seededRubro_(std::move(seededRubro)), margin_(margin) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);  // no space at all until there is a band
    band_ = new AppBox(this, {AppColorRole::warning, AppInk(AppColorRole::warning), 10, 0.12, 0.3});
    bandLayout_ = new QGridLayout(band_);
    bandLayout_->setContentsMargins(14, 10, 10, 10);
    bandLayout_->setHorizontalSpacing(12);
    bandLayout_->setVerticalSpacing(8);
    bandLayout_->addWidget(
        new AppIconLabel(QStringLiteral("science"), AppColorRole::warning, 22, band_), 0, 0);
    auto* text = wrappedLabel(
        QStringLiteral("Estás sobre una base de DEMO con datos de ejemplo. Antes de operar en "
                       "serio, empezá de cero: se borran los productos y las ventas de prueba, "
                       "pero tu negocio, tus datos fiscales y tus usuarios quedan."),
        {12.5, 400}, band_);
    bandLayout_->addWidget(text, 0, 1);
    bandLayout_->setColumnStretch(1, 1);
    reset_ = new AppPrimaryButton(QString(), QStringLiteral("Empezar de cero"), std::move(onReset),
                                  AppColorRole::warning, band_);
    bandLayout_->addWidget(reset_, 0, 2);
    outer->addWidget(band_);
    band_->hide();
}

void DemoBanner::phoneChanged(bool phone) {
    // Only the grid's item goes; the button stays a child of the band and is placed again below,
    // under the text on a phone and beside it otherwise.
    bandLayout_->removeWidget(reset_);
    if (phone)
        bandLayout_->addWidget(reset_, 1, 1, Qt::AlignRight);
    else
        bandLayout_->addWidget(reset_, 0, 2);
}

void DemoBanner::showEvent(QShowEvent* event) {
    AppResponsiveWidget::showEvent(event);
    if (checked_)
        return;
    // Set before the check has run, so hiding and showing the banner again does not queue a second
    // one.
    checked_ = true;
    // The check runs once, after the banner is first placed; a banner gone by
    // then does nothing.
    QPointer<DemoBanner> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->check();
    });
}

void DemoBanner::check() {
    std::optional<QString> found;
    try {
        // A missing function counts as nothing found.
        found = seededRubro_ ? seededRubro_() : std::nullopt;
    } catch (...) {
        return;  // an unreadable setting leaves the banner hidden, silently
    }
    // Blank text counts as absent; other text is kept as it came, outer spaces included.
    if (found && found->trimmed().isEmpty())
        found.reset();
    rubro_ = found;
    done_ = true;
    // Margins and band change together, so a hidden band leaves no empty strip on the page.
    layout()->setContentsMargins(rubro_ ? margin_ : QMargins());
    band_->setVisible(rubro_.has_value());
}
