/*
 * Looks serial numbers up while the user types and shows each match as a card. Each text change
 * goes to `search`, which refills `results_` and sets `searched_`, and `showResults` then rebuilds
 * the cards from those two. The constructor calls `showResults` once with nothing searched, so the
 * window opens with neither cards nor the not-found message. The lookup runs inside the slot
 * itself, with no delay between keystroke and query.
 */
#include "ui/products/serial_lookup_dialog.h"

#include "data/catalogue/serial_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
constexpr int kListHeight = 320;

// Sold is tested before returned, so a serial for which both hold shows as sold. In stock is what
// remains when neither does.
QWidget* statusPill(const Serial& serial) {
    if (serial.sold())
        return new AppPill(QStringLiteral("Vendido"), AppColorRole::warning);
    if (serial.returned())
        return new AppPill(QStringLiteral("Devuelto"), AppColorRole::teal);
    return new AppPill(QStringLiteral("En existencia"), AppColorRole::accent);
}

QWidget* iconLine(const QString& icon, const QString& text) {
    auto* label = everyLineLabel(text, {13, 400, AppColorRole::muted});
    return appIconNote(icon, label, 6);
}

}  // namespace

SerialLookupDialog::SerialLookupDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("qr_code"), QStringLiteral("Buscar por serie / IMEI"),
                QStringLiteral("Pasalo con el lector o tecleá los últimos dígitos"), new QWidget,
                kWidth),
      field_(new QLineEdit) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(appInput(field_, QStringLiteral("Número de serie / IMEI"),
                               {.hint = QStringLiteral("Ej. 1481")}));
    notFound_ =
        new AppLabel(QStringLiteral("Ningún aparato con ese número.\nNo salió de este negocio."),
                     {14, 400, AppColorRole::muted});
    notFound_->setAlignment(Qt::AlignCenter);
    notFound_->setWordWrap(true);
    notFound_->setKeepsEveryLine(true);
    column->addWidget(notFound_);

    auto* list = new QWidget;
    cards_ = columnLayout(list, 8);
    scroller_ = new AppScroller(list, Qt::Vertical);
    scroller_->setMaximumHeight(kListHeight);
    column->addWidget(scroller_);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { guarded(this, [&] { search(text); }); });
    showResults();
    // The zero delay puts the focus off until the event loop runs, after the constructor has
    // returned. With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field_, [this] { field_->setFocus(); });
}

void SerialLookupDialog::search(const QString& text) {
    // Surrounding spaces do not count towards the limit: " 14 " has 2 characters and clears the
    // list, "1481" has 4 and is searched.
    if (text.trimmed().size() >= kShortestSearch) {
        results_ = SerialRepository().search(text);
        searched_ = true;
    } else {
        results_.clear();
        // Keeps a text that is merely too short from being reported as not found.
        searched_ = false;
    }
    showResults();
}

void SerialLookupDialog::showResults() {
    notFound_->setVisible(searched_ && results_.isEmpty());
    clearLayout(cards_);
    for (const SerialFound& found : results_)
        cards_->addWidget(resultCard(found));
    // Takes up the spare height, so that one or two cards stay at the top instead of stretching.
    cards_->addStretch();
    scroller_->setVisible(!results_.isEmpty());
}

// The card is made without a parent; the layout it is added to in `showResults` takes it over.
QWidget* SerialLookupDialog::resultCard(const SerialFound& found) {
    auto* card = new AppBox;
    auto* column = columnLayout(card, 6, QMargins(14, 12, 14, 12));
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* number = new AppLabel(found.serial.serial, {15, 700});
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(15);
    mono.setBold(true);
    number->setFont(mono);
    number->setMaxLines(1);
    top->addWidget(number, 1);
    top->addWidget(statusPill(found.serial));
    column->addLayout(top);
    const QString product =
        found.productName.isEmpty() ? QStringLiteral("Producto borrado") : found.productName;
    auto* name = everyLineLabel(product, {14, 600});
    column->addWidget(name);
    const Serial& serial = found.serial;
    if (!serial.purchaseRef.isEmpty())
        column->addWidget(iconLine(QStringLiteral("local_shipping"),
                                   QStringLiteral("Entró con la compra ") + serial.purchaseRef));
    // The customer appears only as part of the sale line. Sale "F-12" with customer "Ana" reads
    // "Salió en la factura F-12 · Ana"; without a sale reference the customer is not shown.
    if (!serial.saleRef.isEmpty())
        column->addWidget(iconLine(
            QStringLiteral("receipt_long"),
            QStringLiteral("Salió en la factura ") + serial.saleRef +
                (serial.customer.isEmpty() ? QString() : QStringLiteral(" · ") + serial.customer)));
    if (!serial.note.isEmpty())
        column->addWidget(iconLine(QStringLiteral("sticky_note_2"), serial.note));
    return card;
}
