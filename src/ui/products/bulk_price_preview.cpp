/*
 * Shows the result of a price preview as product lines with the old and the new value. Everything
 * is built once in the constructor from the rows given, and there is no update path: another
 * preview needs another widget. Without rows it holds just a note; otherwise a title, the framed
 * table and a button that hands control back to the owner through onEdit.
 */
#include "ui/products/bulk_price_preview.h"

#include "core/money.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fixed width, together with right alignment, lines up the new values from row to row whatever
// their number of digits.
constexpr int kNewValueWidth = 92;

AppBox* framedBox() {
    AppBoxDecoration look = appCard();
    look.radius = 12;
    return new AppBox(nullptr, look);
}

}  // namespace

BulkPricePreview::BulkPricePreview(const QList<PriceUpdateService::PreviewRow>& rows,
                                   const std::function<void()>& onEdit, QWidget* parent)
    : QWidget(parent) {
    auto* layout = columnLayout(this, 10);
    if (rows.isEmpty()) {
        layout->addWidget(nothingChanges());
        // Returns before edit_ is assigned, so the empty case has no edit button.
        return;
    }
    layout->addWidget(new AppLabel(QStringLiteral("Así va a quedar (") +
                                       QString::number(rows.size()) +
                                       QStringLiteral(" producto(s))"),
                                   {14, 700}));
    layout->addWidget(table(rows));
    edit_ = appTextButton(QStringLiteral("Cambiar los datos"), QStringLiteral("edit"));
    // Captures onEdit by copy, because the reference parameter may be gone by the time the button
    // is clicked.
    connect(edit_, &QPushButton::clicked, this, [onEdit] { onEdit(); });
    layout->addWidget(edit_, 0, Qt::AlignLeft);
}

QWidget* BulkPricePreview::nothingChanges() {
    AppBox* box = framedBox();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* text =
        everyLineLabel(QStringLiteral("Con esos datos no cambia ningún producto. Probá con "
                                      "otro valor o con otra categoría."),
                       {13.5, 500, AppColorRole::muted});
    layout->addWidget(text);
    return box;
}

QWidget* BulkPricePreview::table(const QList<PriceUpdateService::PreviewRow>& rows) {
    AppBox* box = framedBox();
    auto* layout = columnLayout(box, 8, QMargins(14, 10, 14, 10));
    // Caps the widgets created, as a preview may cover a whole catalogue. The title still counts
    // every row, and with five rows over the cap the last line reads "y 5 más...". The explicit
    // qsizetype gives std::min a single type for both arguments.
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), kShownRows); ++i)
        layout->addWidget(row(rows.at(i)));
    if (rows.size() > kShownRows)
        layout->addWidget(new AppLabel(QStringLiteral("y ") +
                                           QString::number(rows.size() - kShownRows) +
                                           QStringLiteral(" más..."),
                                       {13, 400, AppColorRole::muted}));
    return box;
}

QWidget* BulkPricePreview::row(const PriceUpdateService::PreviewRow& row) {
    auto* line = new QWidget;
    auto* layout = rowLayout(line, 8);
    auto* name = new AppLabel(row.name, {13.5, 500});
    name->setMaxLines(1);
    // Only the name stretches, and it is held to one line, so the values keep their place at the
    // right.
    layout->addWidget(name, 1);
    auto* before = new QLabel(Money::format(row.before));
    before->setObjectName(QStringLiteral("oldValue"));
    // The style is composed inside the callback, so the muted colour is worked out again each time
    // it runs.
    AppTheme::follow(before, [before] {
        before->setStyleSheet(AppTextStyle{13, 400, AppColorRole::muted}.css() +
                              QStringLiteral(" text-decoration: line-through;"));
    });
    layout->addWidget(before);
    layout->addWidget(new AppIconLabel(QStringLiteral("arrow_forward"), AppColorRole::muted, 16));
    // A rise from 100 to 110 takes the success colour, a drop from 100 to 90 the danger one.
    const AppColorRole ink = row.after > row.before ? AppColorRole::success : AppColorRole::danger;
    auto* after = new AppLabel(Money::format(row.after), {13.5, 700, ink});
    after->setObjectName(QStringLiteral("newValue"));
    after->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    after->setFixedWidth(kNewValueWidth);
    layout->addWidget(after);
    return line;
}
