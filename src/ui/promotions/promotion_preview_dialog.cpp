/*
 * Shows what a promotion would do to prices and asks whether to save it. confirm() builds the
 * dialog, runs it and turns its result into a bool. The constructor picks the notes and the
 * action's wording from the rows: with none it warns but still lets the user save, otherwise it
 * counts them and adds the list under the notes.
 */
#include "ui/promotions/promotion_preview_dialog.h"

#include "core/text_format.h"
#include "ui/promotions/promotion_preview_list.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kOfferIcon = QStringLiteral("local_offer");

// Only the noun changes with the count: 1 gives "producto", 3 gives "productos".
QString cheaperNote(qsizetype count) {
    return wholeNumber(count) + QStringLiteral(" producto") +
           (count == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" con precio de promoción mientras esté vigente.");
}

// Here the verb carries the plural: 1 gives "quedaría", 2 gives "quedarían".
QString belowCostNote(qsizetype count) {
    return wholeNumber(count) + QStringLiteral(" quedaría") +
           (count == 1 ? QString() : QStringLiteral("n")) +
           QStringLiteral(
               " POR DEBAJO del costo. A veces es a propósito (liquidar lo que no "
               "sale); lo que no puede es pasar sin que nadie lo vea.");
}
}  // namespace

PromotionPreviewDialog::PromotionPreviewDialog(QWidget* context, const Promotion& promotion,
                                               QList<PromotionPreview> rows)
    : AppDialog(context, QStringLiteral("preview"), QStringLiteral("Así queda"),
                promotion.vigencia(), new QWidget, 560) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(
        rows.isEmpty() ? QStringLiteral("Guardar igual") : QStringLiteral("Guardar promoción"),
        kOfferIcon, [this] { closeWith(true); });
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (rows.isEmpty()) {
        notes_ << new AppNoticeBox(
            QStringLiteral("warning"), QString(),
            QStringLiteral("Esta promoción no le baja el precio a ningún producto. Revisá el "
                           "descuento o a qué le aplica: así guardada no va a hacer nada."),
            AppColorRole::warning);
    } else {
        notes_ << new AppNoticeBox(kOfferIcon, QString(), cheaperNote(rows.size()),
                                   AppColorRole::teal);
        // Rows below cost are also part of the count above: with 5 rows, 2 of them below cost, the
        // notes say 5 and then 2.
        const auto belowCost =
            std::count_if(rows.cbegin(), rows.cend(),
                          [](const PromotionPreview& row) { return row.belowCost(); });
        if (belowCost > 0)
            notes_ << new AppNoticeBox(QStringLiteral("trending_down"), QString(),
                                       belowCostNote(belowCost), AppColorRole::danger);
    }
    // as_const keeps the loop from detaching the Qt list, which would copy it.
    for (AppNoticeBox* note : std::as_const(notes_))
        column->addWidget(note);
    if (!rows.isEmpty()) {
        // The rows are moved away here, so each earlier use of them (the label, the counts, the
        // emptiness test) must stay above this line.
        list_ = new PromotionPreviewList(std::move(rows), body());
        column->addWidget(list_);
    }
}

// Any result counts as yes, whatever its value; the action set in the constructor closes with
// true. Closing without a result gives false.
bool PromotionPreviewDialog::confirm(QWidget* context, const Promotion& promotion,
                                     QList<PromotionPreview> rows) {
    PromotionPreviewDialog dialog(context, promotion, std::move(rows));
    return dialog.run().has_value();
}
