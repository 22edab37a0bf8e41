/*
 * Turns the result of a sample load into the dialog's content: an introduction, a wrapping group
 * of counts and a notice about what was left off and what was left open. The whole body is built
 * in the constructor's initializer list and handed to AppDialog, with the count chips made one by
 * one from pairs of figure and label. The class keeps no reference to the result, which is only
 * read while the dialog is being built.
 */
#include "ui/datos/demo_result_dialog.h"

#include "core/text_format.h"
#include "data/demo/demo_result.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One count: the figure in bold blue, what it counts beside it, lightly framed.
QWidget* demoStat(int value, const QString& label) {
    // Made without a parent: the layout the chip is added to gives it one.
    auto* chip = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 10});
    chip->setObjectName(QStringLiteral("demoStat"));
    auto* row = rowLayout(chip, 6, QMargins(12, 7, 12, 7));
    row->addWidget(new AppLabel(wholeNumber(value), {15, 800, AppColorRole::accent}));
    row->addWidget(new AppLabel(label, {12.5, 500, AppColorRole::muted}));
    return chip;
}

QWidget* statChips(const DemoResult& result) {
    QList<QPair<int, QString>> counts{
        {result.products, QStringLiteral("productos")},
        {result.sales, QStringLiteral("ventas en 60 días")},
        {result.purchases, QStringLiteral("compras")},
        {result.customers, QStringLiteral("clientes")},
        {result.suppliers, QStringLiteral("proveedores")},
    };
    // Batches get a chip only when the load made some, while the other counts show even at zero.
    // With no batches there are six chips; with 12 batches there are seven, "12 lotes con
    // vencimiento" standing sixth.
    if (result.batches > 0)
        counts.append({result.batches, QStringLiteral("lotes con vencimiento")});
    // Appended after the test above, so that the closed registers come last in both cases.
    counts.append({result.closedRegisters, QStringLiteral("cajas cerradas")});
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [value, label] : std::as_const(counts))
        flow->addWidget(demoStat(value, label));
    return chips;
}

QWidget* resultBody(const DemoResult& result) {
    auto* body = new QWidget;
    auto* column = columnLayout(body, 14);
    auto* intro = everyLineLabel(
        QStringLiteral(
            "Ya podés recorrer todas las pantallas con datos de verdad: el tablero, los "
            "informes, las cuentas por cobrar y el corte de caja tienen de dónde salir."),
        {13.5, 400});
    column->addWidget(intro);
    column->addWidget(statChips(result));
    column->addWidget(new AppNoticeBox(
        QStringLiteral("info"), {},
        QStringLiteral(
            "La facturación SAR quedó apagada a propósito: el CAI y los correlativos son "
            "del negocio real, no de la demo. La caja de hoy quedó abierta para poder "
            "vender de una."),
        AppColorRole::accent));
    return body;
}

}  // namespace

DemoResultDialog::DemoResultDialog(QWidget* context, const DemoResult& result)
    : AppDialog(context, QStringLiteral("auto_awesome"), QStringLiteral("Demo lista"),
                result.rubro.businessName, resultBody(result), 520) {
    // The load is over by the time this opens and there is nothing to confirm, so the action is
    // hidden and closing is the way on.
    setShowAction(false);
    setCloseLabel(QStringLiteral("Empezar"));
}
