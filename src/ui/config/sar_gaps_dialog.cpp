/*
 * Tells the user which invoicing data is missing before it can stop a sale. The constructor hands
 * the finished body to AppDialog and then leaves the dialog with just its close button. Finding
 * the gaps is the caller's work: the strings are shown in the order given.
 */
#include "ui/config/sar_gaps_dialog.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A free function because the body is built as an argument of the base constructor, before the
// dialog's own members exist. An empty list gives the two fixed texts with no rows between them.
QWidget* gapsBody(const QStringList& gaps) {
    auto* body = new QWidget;
    auto* column = columnLayout(body, 10);
    auto* intro = wrappedLabel(QStringLiteral("Sin esto el sistema no puede numerar una factura, "
                                              "y el error aparecería al cobrarle al primer "
                                              "cliente."),
                               {14, 400});
    column->addWidget(intro);
    for (const QString& gap : gaps) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new AppIconLabel(QStringLiteral("close"), AppColorRole::danger, 18), 0,
                       Qt::AlignTop);
        // Each gap must read on after "Falta ", so it comes as a phrase without a capital.
        auto* text = wrappedLabel(QStringLiteral("Falta ") + gap, {14, 600});
        // The shared object name lets the gap texts be found among the dialog's children.
        text->setObjectName(QStringLiteral("gap"));
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    auto* note = wrappedLabel(QStringLiteral("Si todavía no tenés el CAI, apagá «Facturación SAR» "
                                             "y seguí vendiendo con ticket: el sistema funciona "
                                             "igual."),
                              {12.5, 400, AppColorRole::muted});
    column->addWidget(note);
    return body;
}

}  // namespace

SarGapsDialog::SarGapsDialog(QWidget* context, const QStringList& gaps)
    : AppDialog(context, QStringLiteral("receipt_long"), QStringLiteral("Faltan datos del SAR"),
                QStringLiteral("Con la facturación prendida, esto es obligatorio"), gapsBody(gaps),
                460) {
    setCloseLabel(QStringLiteral("Completar"));
    setShowAction(false);
}
