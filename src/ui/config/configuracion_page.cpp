#include "ui/config/configuracion_page.h"

#include "ui/config/printer_test_buttons.h"
#include "ui/invoice_designer/invoice_designer_page.h"
#include "ui/lan/remote_access_card.h"
#include "ui/invoice_designer/ticket_designer_page.h"
#include "ui/shared/app_box.h"
#include "ui/shared/app_card_title.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_option_tile.h"
#include "ui/shared/app_page_header.h"
#include "ui/shared/app_scroller.h"

#include <QStackedLayout>
#include <QVBoxLayout>

ConfiguracionPage::ConfiguracionPage(QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)) {
    auto* settings = new QWidget;
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    column->addWidget(new AppPageHeader(QStringLiteral("settings"), QStringLiteral("Configuración"),
                                        QStringLiteral("Cómo trabaja tu negocio en Tavrin.")));
    column->addWidget(documentCard());
    column->addWidget(new RemoteAccessCard);
    column->addWidget(printerCard());
    column->addStretch(1);
    stack_->addWidget(new AppScroller(settings, Qt::Vertical));
}

QWidget* ConfiguracionPage::documentCard() {
    auto* card = new AppBox;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    column->addWidget(
        new AppCardTitle(QStringLiteral("description"), QStringLiteral("Formato del documento")));
    auto* designer = new AppOptionTile(
        QStringLiteral("design_services"), QStringLiteral("Diseñar la factura"),
        QStringLiteral("Acomodá el orden de los bloques, las columnas y los colores de la factura "
                       "en carta y media carta."),
        AppColorRole::accent);
    connect(designer, &QAbstractButton::clicked, this, [this] { openInvoiceDesigner(); });
    column->addWidget(designer);
    auto* ticket = new AppOptionTile(
        QStringLiteral("receipt_long"), QStringLiteral("Diseñar el ticket"),
        QStringLiteral("El rollito de la impresora térmica: en qué orden salen los bloques, código "
                       "de barras y QR."),
        AppColorRole::accent);
    connect(ticket, &QAbstractButton::clicked, this, [this] { openTicketDesigner(); });
    column->addWidget(ticket);
    return card;
}

QWidget* ConfiguracionPage::printerCard() {
    auto* card = new AppBox;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    column->addWidget(
        new AppCardTitle(QStringLiteral("print"), QStringLiteral("Impresora y recibos")));
    column->addWidget(new AppLabel(QStringLiteral("Configura la impresión de tus ventas."),
                                   {12, 400, AppColorRole::muted}));
    // Nothing of this page is stored before a test yet: the printer's fields
    // come with the rest of the settings.
    column->addWidget(new PrinterTestButtons({}));
    return card;
}

void ConfiguracionPage::openInvoiceDesigner() {
    push(new InvoiceDesignerPage([this] { pop(); }));
}

void ConfiguracionPage::openTicketDesigner() {
    push(new TicketDesignerPage([this] { pop(); }));
}

void ConfiguracionPage::push(QWidget* page) {
    pop();
    pushed_ = page;
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
}

void ConfiguracionPage::pop() {
    if (!pushed_)
        return;
    stack_->setCurrentIndex(0);
    stack_->removeWidget(pushed_);
    pushed_->deleteLater();
    pushed_ = nullptr;
}
