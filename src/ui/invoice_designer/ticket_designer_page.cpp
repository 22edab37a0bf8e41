/*
 * Lets the user arrange a printed ticket and shows a sample sale as the text the receipt builder
 * makes of it. The constructor builds the controls, loads the business and the paper width, and
 * then calls refresh(), which pushes the whole state into the controls and the roll. Handlers
 * change the state first and call refresh() afterwards. That state lies partly in layout_ and
 * width_ and partly in the static PrintSettings and TicketLogo values. The design is stored by
 * save(), while the paper width and the logo image are handed over for storing as soon as they are
 * chosen. Logo work runs in futures whose results come back to the page through watchers.
 */
#include "ui/invoice_designer/ticket_designer_page.h"

#include "core/clock.h"
#include "core/logo_pick.h"
#include "data/sales/document_stamp.h"
#include "data/settings/print_settings.h"
#include "db/error_sentence.h"
#include "printing/printer_service.h"
#include "printing/receipt_builder.h"
#include "printing/ticket_logo.h"
#include "ui/invoice_designer/designer_business.h"
#include "ui/invoice_designer/designer_card.h"
#include "ui/invoice_designer/ticket_roll.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_labelled_slider.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Wording for the block rows. refresh() passes it to showBlocks together with layout_.order, which
// holds the order the user has arranged.
const QList<DesignerBlockText<TicketBlock>> kBlockRows = {
    {TicketBlock::logo, "Logo del negocio",
     "Tu imagen impresa arriba del ticket. Sale en blanco y negro: la térmica no imprime "
     "colores."},
    {TicketBlock::negocio, "Datos del negocio", "Nombre, RTN, dirección y teléfono."},
    {TicketBlock::notaSuperior, "Mensaje de arriba", "Un saludo corto antes del detalle."},
    {TicketBlock::documento, "Tipo de documento y CAI",
     "FACTURA o TICKET, el número y el CAI. El SAR lo exige si sos autoimpresor."},
    {TicketBlock::fechaYCliente, "Fecha, cliente y cajero", "Cuándo, a quién y quién atendió."},
    {TicketBlock::productos, "Detalle de productos", "Lo que se vendió, con cantidad y precio."},
    {TicketBlock::totales, "Totales", "Gravado, exento, ISV, descuento y total."},
    {TicketBlock::pago, "Forma de pago y cambio",
     "Con qué pagó, el cambio y lo que queda debiendo."},
    {TicketBlock::nota, "Nota de la venta", "Sólo sale si la venta trae una nota."},
    {TicketBlock::credito, "Condiciones de crédito", "Sólo sale si el cliente quedó debiendo."},
    {TicketBlock::codigos, "Código de barras y QR",
     "Para buscar la venta escaneando. Probalo en tu impresora: no todas los soportan."},
    {TicketBlock::pie, "Pie del ticket", "Leyenda del SAR y el \"gracias por su compra\"."},
};

// Characters per line, 32 on 58 mm paper and 48 on 80 mm. The same numbers are the values of the
// paper selector and the width written to the printer configuration.
constexpr int kNarrow = 32;
constexpr int kWide = 48;
// A percentage, used by sample() when no business could be loaded.
constexpr double kDefaultTaxRate = 15;
// Both limits are percentages of the paper's width.
constexpr int kMinLogoWidth = 30;
constexpr int kMaxLogoWidth = 100;

ReceiptLine sampleLine(const QString& name, double qty, double unitPrice, bool exempt,
                       const QString& code) {
    ReceiptLine line;
    line.name = name;
    line.qty = qty;
    line.unitPrice = unitPrice;
    line.exempt = exempt;
    line.code = code;
    return line;
}

// Where the fields of the ticket are chosen, which this page only orders.
QWidget* fieldsNotice() {
    return new AppNoticeBox(
        QStringLiteral("info"), QString(),
        QStringLiteral("Qué datos salen (RTN, cajero, código del producto, total en letras…) se "
                       "decide en Configuración → Facturas impresas. Acá se acomoda el orden."),
        AppColorRole::accent);
}

// Runs `done` on the page once the work ends; a page closed by then hears nothing.
void whenFinished(QWidget* page, const QFuture<void>& future,
                  const std::function<void(const QFuture<void>&)>& done) {
    // The page is both the watcher's parent and the context of the connection, so destroying the
    // page drops the callback. `done` also runs when the work failed: it gets the finished future
    // and has to look for an exception itself.
    auto* watcher = new QFutureWatcher<void>(page);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, page, [watcher, done] {
        watcher->deleteLater();
        done(watcher->future());
    });
    // Set after connecting, so that a future which has already finished still reports to the
    // handler.
    watcher->setFuture(future);
}

}  // namespace

TicketDesignerPage::TicketDesignerPage(std::function<void()> onBack, QWidget* parent)
    : DesignerPage(std::move(onBack), parent), layout_(TicketLayout::current) {
    arrange({QStringLiteral("receipt_long"), QStringLiteral("Diseño del ticket"),
             QStringLiteral("El rollito que sale en la caja. Lo de la derecha es tal cual le "
                            "llega a la impresora.")},
            rollColumn(),
            panel(QStringLiteral("Arrastrá para mover. Lo del candado no se puede quitar."),
                  {logoCard(), codesCard(), lookCard(), fieldsNotice()}),
            kPanelWidth, kSideBySideFrom);
    // The order matters: refresh() uses the controls created by the arrange() call above, and its
    // sample ticket needs both the business and the width.
    business_ = designerBusiness();
    loadWidth();
    refresh();
}

void TicketDesignerPage::loadWidth() {
    // An unreadable configuration leaves the page at 58 mm.
    try {
        // Any width below 48 counts as narrow, so a configured 42 opens as 32, and anything from
        // 48 up opens as 48.
        width_ = PrinterService::instance().getConfig().width < kWide ? kNarrow : kWide;
    } catch (const std::exception&) {
        width_ = kNarrow;
    }
}

// Builds the sale shown on the roll: the real business data where there is any, with invented
// products, customer and payment. It reads business_ anew on each call and changes nothing on the
// page.
ReceiptData TicketDesignerPage::sample() const {
    ReceiptData data;
    double taxRate = kDefaultTaxRate;
    if (business_) {
        DocumentStamp::business(*business_, data);
        DocumentStamp::fiscalRange(*business_, data);
        taxRate = business_->taxRate;
    }
    if (data.businessName.isEmpty())
        data.businessName = QStringLiteral("Mi Negocio");
    // The sample is an invoice only if the business data brought a CAI; otherwise it is shown as a
    // plain ticket with a ticket number.
    data.isInvoice = !data.cai.isEmpty();
    // The first number of the authorised range, padded to eight digits: a rangeFrom of 251 gives
    // 000-001-01-00000251. A range starting at 0 is raised to 1.
    data.number = data.isInvoice ? QStringLiteral("000-001-01-") +
                                       QString::number(std::max<qint64>(data.rangeFrom, 1))
                                           .rightJustified(8, QLatin1Char('0'))
                                 : QStringLiteral("V-261028-0042");
    data.date = Clock::now();
    data.customerName = QStringLiteral("Consumidor Final");
    data.cashier = QStringLiteral("Karla Mejía");
    data.lines = {
        sampleLine(QStringLiteral("Refresco de cola 600 ml"), 2, 25.00, false,
                   QStringLiteral("00021")),
        sampleLine(QStringLiteral("Pan molde grande"), 1, 48.00, true, QStringLiteral("00104")),
        sampleLine(QStringLiteral("Jabón de baño"), 3, 18.50, false, QStringLiteral("00077"))};
    // Sample prices include the tax, so it is taken out of the gross by division. The lines come
    // to 50.00, 48.00 exempt and 55.50: a total of 153.50 with 105.50 taxed. At 15 % the taxable
    // base is 105.50 / 1.15 = 91.74 and the tax 13.76.
    double taxedGross = 0;
    for (const ReceiptLine& line : data.lines) {
        const double amount = line.qty * line.unitPrice - line.discount;
        data.total += amount;
        (line.exempt ? data.exempt : taxedGross) += amount;
    }
    data.taxRate = taxRate;
    data.taxable = taxedGross / (1 + taxRate / 100);
    data.tax = taxedGross - data.taxable;
    // Has to match the single payment listed below and cover the total; 200.00 against 153.50
    // leaves 46.50 in change.
    data.paid = 200.00;
    data.change = data.paid - data.total;
    data.payments = {SalePayment{QStringLiteral("Efectivo"), 200.00, {}}};
    return data;
}

// Uses the working layout and width, so changes show on the roll before they are saved. Which
// fields appear comes from ReceiptOptions::current(), which this page doesn't edit.
QString TicketDesignerPage::previewText() const {
    return ReceiptBuilder(sample(), width_, ReceiptOptions::current(), layout_).toPlainText();
}

QWidget* TicketDesignerPage::rollColumn() {
    // Starts at 58 mm only until the constructor's refresh() selects the loaded width. Choosing a
    // segment goes through saveWidth(), which stores it without waiting for save().
    paper_ =
        new AppSegmented({{QStringLiteral("58 mm"), kNarrow}, {QStringLiteral("80 mm"), kWide}},
                         kNarrow, [this](const QVariant& value) { saveWidth(value.toInt()); });
    roll_ = new TicketRoll;
    caption_ = new AppLabel(QString(), {12, 400, AppColorRole::muted});
    return previewColumn(paper_, {{roll_, Qt::AlignHCenter}, {caption_, Qt::AlignHCenter}});
}

// Both arguments are positions in layout_.order and must lie inside it; `to` is where the block
// ends up, so moving 0 to 2 turns A, B, C into B, C, A. The roll shows the new order only after a
// refresh().
void TicketDesignerPage::moveBlock(int from, int to) {
    layout_.order.move(from, to);
}

// `id` is the numeric value of a TicketBlock. The codes block is tied to two print settings, which
// have to follow it.
void TicketDesignerPage::toggleBlock(int id, bool on) {
    const auto block = static_cast<TicketBlock>(id);
    if (on)
        layout_.show(block);
    else
        layout_.hide(block);
    if (block == TicketBlock::codigos) {
        // Hiding the block turns both codes off. Showing it while the QR is off turns the barcode
        // on, so the block isn't left visible with no code chosen; if the QR is already on, the
        // barcode stays as it was.
        if (!on)
            PrintSettings::barcode = PrintSettings::qr = false;
        else if (!PrintSettings::qr)
            PrintSettings::barcode = true;
    }
    refresh();
}

QWidget* TicketDesignerPage::logoCard() {
    auto* content = new QWidget;
    auto* column = columnLayout(content, 10);

    withLogo_ = new QWidget;
    auto* logoColumn = columnLayout(withLogo_, 10);
    auto* frame = new AppBox(nullptr, {Qt::white, AppInk(AppColorRole::line), 12});
    auto* frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(12, 12, 12, 12);
    logoTile_ = new QLabel;
    logoTile_->setAlignment(Qt::AlignCenter);
    // Fixed dark text, because the frame behind it is white whatever colours the rest of the page
    // uses.
    logoTile_->setStyleSheet(QStringLiteral("color: #1A1A1A;"));
    frameColumn->addWidget(logoTile_);
    printLogo_ =
        new AppSwitchRow(QStringLiteral("Imprimir el logo"),
                         QStringLiteral("Suma unos segundos y algo de papel a cada ticket."),
                         TicketLogo::enabled, [this](bool on) {
                             TicketLogo::enabled = on;
                             // Switching the logo on also makes its block visible, since a hidden
                             // block would keep it off the ticket. Switching it off leaves the
                             // block's visibility alone.
                             if (on)
                                 layout_.show(TicketBlock::logo);
                             refresh();
                         });
    // The range of 70 points in fives gives 14 divisions. Moving the slider only records the
    // rounded percentage.
    logoWidth_ = new AppLabelledSlider(
        QStringLiteral("Ancho del logo"), kMinLogoWidth, kMaxLogoWidth,
        (kMaxLogoWidth - kMinLogoWidth) / 5,
        [](double value) -> QString {
            return QString::number(std::lround(value)) + QStringLiteral("% del papel");
        },
        [](double value) { TicketLogo::widthPercent = int(std::lround(value)); });
    // The raster is rebuilt when the handle is let go, so one drag costs one rebuild instead of
    // one for each value it passes.
    connect(logoWidth_->slider(), &QSlider::sliderReleased, this, [this] { rebuildLogo(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        appOutlinedButton(
            QStringLiteral("Cambiar"), [this] { pickLogo(); }, QStringLiteral("swap_horiz")),
        1);
    buttons->addWidget(new AppPrimaryButton(
                           QStringLiteral("delete"), QStringLiteral("Quitar"),
                           [this] { removeLogo(); }, AppColorRole::danger),
                       1);
    for (QWidget* part : {static_cast<QWidget*>(frame), static_cast<QWidget*>(printLogo_),
                          static_cast<QWidget*>(logoWidth_)})
        logoColumn->addWidget(part);
    logoColumn->addLayout(buttons);

    chooseLogo_ = new AppPrimaryButton(QStringLiteral("upload"),
                                       QStringLiteral("Elegir una imagen"), [this] { pickLogo(); });
    // Kept outside withLogo_, so a refused image can be explained both when a logo is already
    // there and when there is none.
    logoError_ = wrappedLabel(QString(), {12, 600, AppColorRole::danger});
    column->addWidget(withLogo_);
    column->addWidget(chooseLogo_);
    column->addWidget(logoError_);
    return new DesignerCard(
        content,
        QStringLiteral("La térmica no imprime colores: tu logo se convierte a "
                       "blanco y negro. Abajo ves exactamente cómo va a salir."),
        QStringLiteral("image"), QStringLiteral("Logo del negocio"));
}

QWidget* TicketDesignerPage::codesCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    barcode_ = new AppSwitchRow(
        QStringLiteral("Código de barras"), QStringLiteral("Se imprime con el número debajo."),
        PrintSettings::barcode, [this](bool on) { setCode(PrintSettings::barcode, on); });
    qr_ = new AppSwitchRow(QStringLiteral("Código QR"),
                           QStringLiteral("Más chico y se lee con el teléfono."), PrintSettings::qr,
                           [this](bool on) { setCode(PrintSettings::qr, on); });
    column->addWidget(barcode_);
    column->addWidget(qr_);
    return new DesignerCard(
        content,
        QStringLiteral("Llevan el número de la venta, para buscarla escaneando. No todas las "
                       "impresoras los soportan: imprimí una prueba antes de dejarlos puestos."),
        QStringLiteral("qr_code_2"), QStringLiteral("Código de barras y QR"));
}

// `option` refers to one of the static PrintSettings flags, so the assignment changes the setting
// itself. It comes before the sync, which is given only the layout, and is the counterpart of
// toggleBlock(), where the block drives the flags.
void TicketDesignerPage::setCode(bool& option, bool on) {
    option = on;
    TicketLayout::sincronizarCodigos(layout_);
    refresh();
}

QWidget* TicketDesignerPage::lookCard() {
    auto* content = new QWidget;
    auto* column = columnLayout(content, 8);
    column->addWidget(new AppLabel(QStringLiteral("Línea divisoria"), {13, 600}));
    QList<AppSegment> separators;
    // The label repeats the character three times, while the value kept in the layout is the
    // single one: "---" is shown for "-".
    for (const QString& character : {QStringLiteral("-"), QStringLiteral("="), QStringLiteral("."),
                                     QStringLiteral("*"), QStringLiteral("_")})
        separators << AppSegment{character.repeated(3), character};
    separator_ = new AppSegmented(separators, layout_.separator, [this](const QVariant& value) {
        layout_.separator = value.toString();
        refresh();
    });
    for (QAbstractButton* chip : separator_->segments())
        chip->setFont(appMonospace(14, true));
    column->addWidget(separator_, 0, Qt::AlignLeft);
    column->addWidget(new AppLabel(QStringLiteral("Aire entre bloques"), {13, 600}));
    auto* hint = wrappedLabel(QStringLiteral("Más aire se lee mejor pero gasta más papel."),
                              {12, 400, AppColorRole::muted});
    column->addWidget(hint);
    spacing_ = new AppSegmented({{QStringLiteral("Compacto"), 0},
                                 {QStringLiteral("Normal"), 1},
                                 {QStringLiteral("Suelto"), 2}},
                                layout_.blockSpacing, [this](const QVariant& value) {
                                    layout_.blockSpacing = value.toInt();
                                    refresh();
                                });
    column->addWidget(spacing_, 0, Qt::AlignLeft);
    bigTotal_ = settingSwitch(QStringLiteral("Total en letra grande"),
                              QStringLiteral("El doble de alto: se ve de lejos y es lo que el "
                                             "cliente mira."),
                              layout_.bigTotal);
    column->addWidget(bigTotal_);
    return new DesignerCard(content, QString(), QStringLiteral("tune"), QStringLiteral("Aspecto"));
}

// Brings the block list, roll, logo card and switches in line with the current state. It can be
// called at any time after the controls exist, and it stores nothing.
void TicketDesignerPage::refresh() {
    showBlocks(layout_.order, kBlockRows, QStringLiteral("Siempre sale"),
               TicketLayout::isAlwaysVisible,
               [this](TicketBlock block) { return layout_.isVisible(block); });
    paper_->setCurrent(width_);
    roll_->setTicket(previewText(), width_, layout_.bigTotal);
    caption_->setText(QStringLiteral("Papel de %1 mm · %2 caracteres")
                          .arg(width_ == kNarrow ? 58 : 80)
                          .arg(width_));

    const bool hasLogo = TicketLogo::hasLogo();
    withLogo_->setVisible(hasLogo);
    chooseLogo_->setVisible(!hasLogo);
    // While a logo is being processed the button is disabled and says so, so a second pick can't
    // be started from it.
    chooseLogo_->setEnabled(!processing_);
    chooseLogo_->setText(processing_ ? QStringLiteral("Procesando...")
                                     : QStringLiteral("Elegir una imagen"));
    // Asked for at the dot width of the current paper, so changing the paper changes this image
    // too. A null result puts a sentence in the tile; with no logo stored, the tile is hidden
    // along with withLogo_.
    const QImage raster = TicketLogo::previewFor(TicketLogo::dotsFor(width_));
    if (raster.isNull()) {
        logoTile_->setPixmap({});
        logoTile_->setText(QStringLiteral("No se pudo leer la imagen"));
    } else {
        // Shown at half size, so 384 by 100 dots become 192 by 50. Fast scaling picks existing
        // dots instead of blending them, which keeps greys out of a black and white image.
        logoTile_->setPixmap(
            QPixmap::fromImage(raster.scaled(raster.width() / 2, raster.height() / 2,
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    printLogo_->setChecked(TicketLogo::enabled);
    logoWidth_->setValue(TicketLogo::widthPercent);
    logoError_->setText(logoMessage_);
    logoError_->setVisible(!logoMessage_.isEmpty());

    barcode_->setChecked(PrintSettings::barcode);
    qr_->setChecked(PrintSettings::qr);
    separator_->setCurrent(layout_.separator);
    spacing_->setCurrent(layout_.blockSpacing);
    bigTotal_->setChecked(layout_.bigTotal);
}

// The preview changes before anything is stored, and if storing fails the page keeps the new width
// but shows no success message.
void TicketDesignerPage::saveWidth(int width) {
    width_ = width == kWide ? kWide : kNarrow;
    refresh();
    const bool stored = guarded(
        this,
        [this] {
            PrinterService& service = PrinterService::instance();
            // The configuration is read again and only its width replaced, so the other printer
            // settings are written back as they were.
            PrinterConfig config = service.getConfig();
            config.width = width_;
            service.saveConfig(config);
        },
        QStringLiteral("No se pudo guardar el ancho del papel: "));
    if (!stored)
        return;
    AppToast::success(this,
                      width_ == kWide
                          ? QStringLiteral("El ticket se va a imprimir a 80 mm (48 columnas)")
                          : QStringLiteral("El ticket se va a imprimir a 58 mm (32 columnas)"),
                      QStringLiteral("Ancho del papel guardado"));
}

// Ends a logo pick, with an empty message for success or cancelling. An exit from pickLogo() or
// storeLogo() on a living page has to come through here, or processing_ stays set and the choose
// button stays disabled.
void TicketDesignerPage::logoDone(const QString& message) {
    processing_ = false;
    logoMessage_ = message;
    refresh();
}

void TicketDesignerPage::pickLogo() {
    processing_ = true;
    logoMessage_.clear();
    refresh();
    // The page may be destroyed while the file dialog is open, so no member may be touched
    // afterwards until this pointer has been checked.
    QPointer<TicketDesignerPage> alive(this);
    const QString path = FileChooser::openFile(this, QStringLiteral("Elegí la imagen del logo"),
                                               {QStringLiteral("png"), QStringLiteral("jpg"),
                                                QStringLiteral("jpeg"), QStringLiteral("bmp")});
    if (!alive)
        return;
    // No file was chosen: the busy state ends without an error and the stored logo stays.
    if (path.isEmpty()) {
        logoDone({});
        return;
    }
    // Checked before it can replace the logo there is, which a refusal leaves alone.
    auto* check = new QFutureWatcher<LogoPick>(this);
    connect(check, &QFutureWatcher<LogoPick>::finished, this, [this, check] {
        check->deleteLater();
        storeLogo(check->result());
    });
    check->setFuture(LogoPick::check(path));
}

// Second half of pickLogo(), run once the file has been checked. Storing can fail in two places,
// by a throw from setImage() itself or by an exception carried in its future, and both end in the
// same message.
void TicketDesignerPage::storeLogo(const LogoPick& pick) {
    if (!pick.accepted()) {
        logoDone(pick.refusal);
        return;
    }
    QFuture<void> storing;
    try {
        storing = TicketLogo::setImage(pick.bytes);
    } catch (...) {
        logoDone(QStringLiteral("No se pudo abrir la imagen: ") +
                 errorSentence(std::current_exception()));
        return;
    }
    whenFinished(this, storing, [this](const QFuture<void>& done) {
        try {
            // The work is already over, so this doesn't block; it rethrows an exception held by
            // the future. A copy is used because waitForFinished() isn't a const method.
            QFuture<void>(done).waitForFinished();
        } catch (...) {
            logoDone(QStringLiteral("No se pudo abrir la imagen: ") +
                     errorSentence(std::current_exception()));
            return;
        }
        // Storing without an error isn't enough: the image must also give a raster at the current
        // paper width before the logo is switched on.
        if (!TicketLogo::hasLogo() ||
            TicketLogo::previewFor(TicketLogo::dotsFor(width_)).isNull()) {
            logoDone(LogoPick::unreadable());
            return;
        }
        // A new logo is set to print at once, even if the switch was off or the block hidden
        // before.
        TicketLogo::enabled = true;
        layout_.show(TicketBlock::logo);
        logoDone({});
    });
}

// Clears the logo by storing an empty image. `clearing` is filled inside guarded() and is used
// only if that call succeeded.
void TicketDesignerPage::removeLogo() {
    QFuture<void> clearing;
    const bool cleared = guarded(
        this, [&clearing] { clearing = TicketLogo::setImage({}); },
        QStringLiteral("No se pudo quitar el logo: "));
    if (!cleared)
        return;
    // The switch and the block are turned off once the work has ended, so until then the card
    // keeps showing the logo.
    whenFinished(this, clearing, [this](const QFuture<void>&) {
        TicketLogo::enabled = false;
        layout_.hide(TicketBlock::logo);
        refresh();
    });
}

// Runs after the width slider is released, when TicketLogo::widthPercent already holds the new
// value. The second refresh() fetches the image again once prepare() has finished.
void TicketDesignerPage::rebuildLogo() {
    processing_ = true;
    refresh();
    whenFinished(this, TicketLogo::prepare(), [this](const QFuture<void>&) {
        processing_ = false;
        refresh();
    });
}

// The layout and the code switches are brought into step first, so that what is stored agrees. The
// paper width isn't part of this, as saveWidth() has already stored it.
void TicketDesignerPage::save() {
    TicketLayout::sincronizarCodigos(layout_);
    saveDesign(
        [this] {
            TicketLayout::save(layout_);
            PrintSettings::save();
            TicketLogo::saveSettings();
        },
        QStringLiteral("Diseño guardado. Así van a salir tus tickets."), [this] { refresh(); });
}

// Replaces only the working layout: paper width, logo and code settings keep their values, and the
// stored design stays as it is until save().
void TicketDesignerPage::restoreStandard() {
    layout_ = TicketLayout::standard();
}
