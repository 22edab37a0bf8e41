/*
 * Draws a product code as bars and as a QR image, in a box whose pieces flow in a row. Each call
 * to setCode() redraws both from the same trimmed text and decides which pieces are visible. The
 * print button only emits a signal, so printing is left to the owner.
 */
#include "ui/products/product_code_preview.h"

#include "core/code_gen.h"
#include "ui/shared/art/barcode_art.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"

#include <QPixmap>
#include <QPushButton>

ProductCodePreview::ProductCodePreview(QWidget* parent)
    : AppBox(parent, {AppColorRole::surface, AppInk(AppColorRole::line), 12}) {
    auto* flow = new FlowLayout(this, 12);
    flow->setContentsMargins(12, 10, 12, 10);
    bars_ = new QLabel(this);
    bars_->setFixedSize(BarcodeArt::kBarsSize);
    refusal_ = new AppLabel(QStringLiteral("Código no válido para barras"),
                            {13, 500, AppColorRole::muted}, this);
    // As tall as the bars it replaces, so swapping them does not change the height of that piece.
    refusal_->setFixedHeight(BarcodeArt::kBarsSize.height());
    qr_ = new QLabel(this);
    qr_->setFixedSize(BarcodeArt::kQrSide, BarcodeArt::kQrSide);
    label_ = appTextButton(QStringLiteral("Etiqueta"), QStringLiteral("sell"));
    label_->setParent(this);
    label_->setObjectName(QStringLiteral("PrintLabel"));
    connect(label_, &QPushButton::clicked, this, &ProductCodePreview::labelRequested);
    // The casts give the list one element type, as the pieces are of different classes.
    for (QWidget* piece : {static_cast<QWidget*>(bars_), static_cast<QWidget*>(refusal_),
                           static_cast<QWidget*>(qr_), static_cast<QWidget*>(label_)})
        flow->addWidget(piece);
}

void ProductCodePreview::setCode(const QString& code) {
    const QString shown = code.trimmed();
    const QImage bars = BarcodeArt::bars(shown, CodeGen::symbologyFor(shown));
    bars_->setPixmap(QPixmap::fromImage(bars));
    // A null image means no bars could be drawn, so exactly one of the bars and the refusal is set
    // visible.
    bars_->setVisible(!bars.isNull());
    refusal_->setVisible(bars.isNull());
    const QImage qr = BarcodeArt::qr(shown);
    qr_->setPixmap(QPixmap::fromImage(qr));
    // Judged apart from the bars: a code they refuse can still have its QR shown.
    qr_->setVisible(!qr.isNull());
}
