/*
 * Shows how an import went: two counters, and below them the refused rows when there are some. The
 * body is built in full before AppDialog receives it, and the result is not kept. The list of
 * errors is capped at kListedErrors while the heading above it counts them all, so a closing
 * remark explains the difference when rows are left out.
 */
#include "ui/datos/import_result_dialog.h"

#include "core/text_format.h"
#include "data/import/import_result.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Tall enough for several wrapped sentences, short enough for a 768-high screen.
constexpr int kErrorBoxHeight = 240;

// The created count stays in the first cell; the updated one goes below it when `stacked`, at row
// 1, column 0, and otherwise beside it, at row 0, column 1.
QWidget* statCards(const ImportResult& result, bool stacked) {
    auto* cards = new QWidget;
    auto* grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    auto* created = new AppStatCard(QStringLiteral("add"), QStringLiteral("Creados"),
                                    wholeNumber(result.created), {}, AppColorRole::success);
    created->setObjectName(QStringLiteral("createdCount"));
    auto* updated = new AppStatCard(QStringLiteral("sync"), QStringLiteral("Actualizados"),
                                    wholeNumber(result.updated), {}, AppColorRole::accent);
    updated->setObjectName(QStringLiteral("updatedCount"));
    grid->addWidget(created, 0, 0);
    grid->addWidget(updated, stacked ? 1 : 0, stacked ? 0 : 1);
    return cards;
}

// The first refused rows, one per line, in a box that scrolls.
QWidget* errorList(const QStringList& errors) {
    auto* lines = new QWidget;
    auto* column = columnLayout(lines, 4, QMargins(12, 10, 12, 10));
    // With 45 errors mid() gives the first 30; with 8 it gives all 8, so no bounds check is
    // needed.
    for (const QString& error : errors.mid(0, ImportResultDialog::kListedErrors)) {
        auto* line = new AppLabel(error, {12, 400, AppColorRole::muted});
        line->setObjectName(QStringLiteral("importError"));
        line->setWordWrap(true);
        line->setKeepsEveryLine(true);
        // Selectable with the mouse, so a message can be copied out of the dialog.
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(line);
    }
    // Keeps a short list at the top of the fixed-height box instead of spreading its lines over
    // it.
    column->addStretch();
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 10});
    box->setFixedHeight(kErrorBoxHeight);
    auto* frame = new QVBoxLayout(box);
    // The margin keeps the scroller off the outermost pixel, where the box has its frame line.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(new AppScroller(lines, Qt::Vertical));
    return box;
}

// `context` serves only to learn the window's width. It is read once, here, so resizing the window
// afterwards does not rearrange the cards.
QWidget* resultBody(QWidget* context, const ImportResult& result) {
    auto* body = new QWidget;
    auto* column = columnLayout(body, 12);
    column->addWidget(
        statCards(result, ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context))));
    // Without refused rows the body ends at the two counters.
    if (!result.errors.isEmpty()) {
        auto* count =
            new AppLabel(wholeNumber(result.errors.size()) + QStringLiteral(" fila(s) con error"),
                         {14, 700, AppColorRole::danger});
        count->setObjectName(QStringLiteral("errorCount"));
        column->addWidget(count);
        column->addWidget(errorList(result.errors));
        // Exactly 30 errors are all listed and need no remark; from 31 on the text says that only
        // the first 30 are shown.
        if (result.errors.size() > ImportResultDialog::kListedErrors) {
            auto* rest =
                new AppLabel(QStringLiteral("Se muestran las primeras %1: corregilas y "
                                            "volvé a importar el archivo para ver las demás.")
                                 .arg(ImportResultDialog::kListedErrors),
                             {12, 400, AppColorRole::muted});
            rest->setObjectName(QStringLiteral("unlistedErrors"));
            rest->setWordWrap(true);
            column->addWidget(rest);
        }
    }
    return body;
}

}  // namespace

ImportResultDialog::ImportResultDialog(QWidget* context, const QString& fileName,
                                       const ImportResult& result)
    : AppDialog(context, QStringLiteral("table_view"),
                QStringLiteral("Resultado de la importación"), fileName,
                resultBody(context, result), 520) {
    setCloseLabel(QStringLiteral("Cerrar"));
    setShowAction(false);
}
