/*
 * Lets the cashier switch a sale between official invoice and plain ticket, and add or remove the
 * buyer's RTN. Each control writes to the shared Checkout at once, so there is no confirm step and
 * closing has nothing to save. After a change, redraw() reads the checkout back and resets every
 * control from it, which keeps the dialog free of a copy of the state. The link's full text lives
 * in linkText_, and fitLink() shortens what is displayed whenever the text or the box's width
 * changes.
 */
#include "ui/pos/fiscal_choice_dialog.h"

#include "selling/checkout.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The checkout is kept by reference and must outlive the dialog.
FiscalChoiceDialog::FiscalChoiceDialog(QWidget* context, Checkout& checkout)
    : AppDialog(context, QStringLiteral("receipt_long"), QStringLiteral("Cómo sale esta venta"),
                QStringLiteral("Factura con CAI o ticket sin valor fiscal."), new QWidget, 460),
      checkout_(checkout) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Listo"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* box =
        new AppBox(nullptr, {AppColorRole::accent, AppInk(AppColorRole::accent), 14, 0.08, 0.3});
    auto* inside = columnLayout(box, 6, {14, 12, 14, 12});
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new AppIconLabel(QStringLiteral("receipt_long"), AppColorRole::accent, 24));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppLabel(QStringLiteral("Factura oficial (CAI)"), {14.5, 700}));
    link_ = appTextButton(QString(), QStringLiteral("badge"));
    connect(link_, &QPushButton::clicked, this, [this] {
        // The dialog may be destroyed while askRtn() runs, so the weak pointer is tested before
        // redraw() touches any member.
        const QPointer<FiscalChoiceDialog> alive(this);
        guarded(this, [this] { checkout_.askRtn(); });
        if (alive)
            redraw();
    });
    // The whole width of the box, under the switch; it may shrink below its
    // text, which `fitLink` then shortens.
    link_->setMinimumWidth(1);
    linkRow_ = new QHBoxLayout;
    linkRow_->addWidget(link_, 0, Qt::AlignLeft);
    ticket_ = everyLineLabel(QStringLiteral("Sale como ticket, sin valor fiscal"),
                             {13, 600, AppColorRole::warning});
    texts->addWidget(ticket_);
    row->addLayout(texts, 1);
    remove_ = new RoundCloseButton;
    remove_->setToolTip(QStringLiteral("Quitar el RTN"));
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        checkout_.removeRtn();
        redraw();
    });
    row->addWidget(remove_);
    switch_ = new AppSwitch;
    switch_->setCheckable(true);
    // Reacts to the user's toggles only, because redraw() silences the switch while setting it.
    connect(switch_, &AppSwitch::toggled, this, [this](bool on) {
        checkout_.setFiscalInvoice(on);
        redraw();
    });
    row->addWidget(switch_);
    inside->addLayout(row);
    inside->addLayout(linkRow_);
    column->addWidget(box);
    // Installed once linkRow_ sits inside the box's layout, since eventFilter() recognises the box
    // as that row's parent widget.
    box->installEventFilter(this);
    redraw();
}

bool FiscalChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    // The box's layout has placed its texts before the box hears of its new size.
    if (event->type() == QEvent::Resize && watched == linkRow_->parentWidget())
        fitLink();
    return AppDialog::eventFilter(watched, event);
}

// Measures what the button needs besides its text by setting the full text and subtracting the
// text's width from the size hint. With 200 px of room and 30 px of such extra, the text is elided
// to 170 px. The tooltip carries the whole text only when something was cut.
void FiscalChoiceDialog::fitLink() {
    const int room = linkRow_->geometry().width();
    // Before the first layout pass the row has no width, so the full text is set and the box's
    // resize event triggers the real fit.
    if (room <= 0) {
        link_->setText(linkText_);
        return;
    }
    const QFontMetrics metrics = link_->fontMetrics();
    link_->setText(linkText_);
    const int chrome = link_->sizeHint().width() - metrics.horizontalAdvance(linkText_);
    const QString shown = metrics.elidedText(linkText_, Qt::ElideRight, room - chrome);
    link_->setText(shown);
    link_->setToolTip(shown == linkText_ ? QString() : linkText_);
}

QString FiscalChoiceDialog::buttonLabel(const Checkout& checkout) {
    if (!checkout.fiscalInvoice())
        return QStringLiteral("Sin valor fiscal");
    return checkout.buyer().rtn.isEmpty() ? QStringLiteral("Factura CAI")
                                          : QStringLiteral("Factura · RTN");
}

// Safe to repeat, as it changes only widgets and never the checkout. The constructor calls it last
// because it uses every control.
void FiscalChoiceDialog::redraw() {
    const bool on = checkout_.fiscalInvoice();
    const Checkout::Buyer buyer = checkout_.buyer();
    // Without the block, a changed check state would emit toggled and come back through
    // setFiscalInvoice() into this method.
    switch_->blockSignals(true);
    switch_->setChecked(on);
    switch_->blockSignals(false);
    link_->setVisible(on);
    linkText_ = buyer.rtn.isEmpty()
                    ? QStringLiteral("Agregar RTN del cliente")
                    : QStringLiteral("RTN ") + buyer.rtn + QStringLiteral(" · ") + buyer.name;
    fitLink();
    ticket_->setVisible(!on);
    remove_->setVisible(on && !checkout_.rtn().isEmpty());
}
