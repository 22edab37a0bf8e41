#include "ui/pos/fiscal_choice_dialog.h"

#include "selling/checkout.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/buttons/round_close_button.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FiscalChoiceDialog::FiscalChoiceDialog(QWidget* context, Checkout& checkout)
    : AppDialog(context, QStringLiteral("receipt_long"), QStringLiteral("Cómo sale esta venta"),
                QStringLiteral("Factura con CAI o ticket sin valor fiscal."), new QWidget, 460),
      checkout_(checkout) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Listo"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new AppBox(nullptr, {AppColorRole::accent, AppInk(AppColorRole::accent), 14, 0.08, 0.3});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new AppIconLabel(QStringLiteral("receipt_long"), AppColorRole::accent, 24));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppLabel(QStringLiteral("Factura oficial (CAI)"), {14.5, 700}));
    link_ = appTextButton(QString(), QStringLiteral("badge"));
    connect(link_, &QPushButton::clicked, this, [this] {
        const QPointer<FiscalChoiceDialog> alive(this);
        guarded(this, [this] { checkout_.askRtn(); });
        if (alive)
            redraw();
    });
    texts->addWidget(link_, 0, Qt::AlignLeft);
    ticket_ = new AppLabel(QStringLiteral("Sale como ticket, sin valor fiscal"),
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
    connect(switch_, &AppSwitch::toggled, this, [this](bool on) {
        checkout_.setFiscalInvoice(on);
        redraw();
    });
    row->addWidget(switch_);
    column->addWidget(box);
    redraw();
}

QString FiscalChoiceDialog::buttonLabel(const Checkout& checkout) {
    if (!checkout.fiscalInvoice())
        return QStringLiteral("Sin valor fiscal");
    return checkout.buyer().rtn.isEmpty() ? QStringLiteral("Factura CAI")
                                          : QStringLiteral("Factura · RTN");
}

void FiscalChoiceDialog::redraw() {
    const bool on = checkout_.fiscalInvoice();
    const Checkout::Buyer buyer = checkout_.buyer();
    switch_->blockSignals(true);
    switch_->setChecked(on);
    switch_->blockSignals(false);
    link_->setVisible(on);
    link_->setText(buyer.rtn.isEmpty()
                       ? QStringLiteral("Agregar RTN del cliente")
                       : QStringLiteral("RTN ") + buyer.rtn + QStringLiteral(" · ") + buyer.name);
    ticket_->setVisible(!on);
    remove_->setVisible(on && !checkout_.rtn().isEmpty());
}
