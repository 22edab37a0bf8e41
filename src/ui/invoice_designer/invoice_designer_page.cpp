/*
 * Lets the user edit a working copy of the invoice layout and see it on a sample invoice. The
 * controls write into `layout_` and call `refresh`, which sets the controls and the preview from
 * it again; the note field is the exception, as it is only read. The current layout is cloned on
 * opening, so edits stay in the page until `save` hands a clone to InvoiceLayout. The sample
 * carries the company's own data when the record could be read.
 */
#include "ui/invoice_designer/invoice_designer_page.h"

#include "invoice/invoice_service.h"
#include "invoice/sample_invoice.h"
#include "printing/ticket_logo.h"
#include "ui/invoice_designer/designer_business.h"
#include "ui/invoice_designer/designer_card.h"
#include "ui/invoice_designer/invoice_preview.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_labelled_slider.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// `showBlocks` finds a row by the block's number, not by its `block` field, so the rows must stand
// in the order of the enum values and none may be missing. A row out of place would give a block
// another one's title.
const QList<DesignerBlockText<InvoiceBlock>> kBlockRows = {
    {InvoiceBlock::encabezado, "Encabezado del negocio",
     "Nombre, RTN, dirección y el número de factura."},
    {InvoiceBlock::datosFiscales, "Datos fiscales (CAI)",
     "CAI, rango autorizado y fecha límite. Si sos autoimpresor, el SAR lo exige."},
    {InvoiceBlock::cliente, "Datos del cliente", "Nombre y RTN de a quién se le factura."},
    {InvoiceBlock::productos, "Detalle de productos", "La tabla de lo que se vendió."},
    {InvoiceBlock::totales, "Totales", "Subtotal, descuento, ISV y total."},
    {InvoiceBlock::pago, "Forma de pago", "Con qué pagó y cuánto quedó debiendo."},
    {InvoiceBlock::pie, "Pie de página", "Leyenda del SAR, nota y línea de firma."},
};

// Sets the order of the chips only. Each chip carries its own column, so unlike the rows above
// these may stand in any order.
const QList<QPair<InvoiceColumn, const char*>> kChipLabels = {
    {InvoiceColumn::codigo, "Código"},       {InvoiceColumn::descripcion, "Descripción"},
    {InvoiceColumn::cantidad, "Cantidad"},   {InvoiceColumn::precio, "Precio"},
    {InvoiceColumn::descuento, "Descuento"}, {InvoiceColumn::importe, "Importe"},
};

const QList<QColor> kAccents = {QColor(0x2563EB), QColor(0x0B1D3A), QColor(0x14B8A6),
                                QColor(0xB91C1C), QColor(0x7C3AED), QColor(0xF59E0B),
                                QColor(0x15803D)};

// A round colour choice; the chosen one has a thick ring and a white check.
class ColorDot : public QAbstractButton {
public:
    ColorDot(const QColor& color, QWidget* parent = nullptr)
        : QAbstractButton(parent), color_(color) {
        setCheckable(true);
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name().toUpper());
    }

protected:
    // The 3 px ring is drawn half outside the circle, 1.5 px, and so fits in the 3 px left around
    // it in the 36 px widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(3, 3, 30, 30);
        painter.setPen(QPen(isChecked() ? AppTheme::colors().text : AppTheme::colors().line,
                            isChecked() ? 3 : 1));
        painter.setBrush(color_);
        painter.drawEllipse(dot);
        if (isChecked())
            AppIcon::paint(painter, dot, QStringLiteral("check"), Qt::white, 18);
    }

private:
    QColor color_;
};

// Rounds instead of cutting off: 1.15 * 100 comes out just below 115 in floating point and would
// otherwise read 114%.
QString percentText(double value) {
    return QString::number(std::lround(value * 100)) + QStringLiteral("%");
}

}  // namespace

// The sheet and the panel are built as arguments of one call, whose order C++ leaves open, so
// neither builder may rely on widgets made by the other. `refresh` needs all of them and comes
// last.
InvoiceDesignerPage::InvoiceDesignerPage(std::function<void()> onBack, QWidget* parent)
    : DesignerPage(std::move(onBack), parent), layout_(InvoiceLayout::current.clone()) {
    auto* pdf = appOutlinedButton(
        QStringLiteral("Ver el PDF de verdad"), [this] { showPdf(); },
        QStringLiteral("picture_as_pdf"));
    // The split compares its own width, which is the page's less the 20 px margins that `arrange`
    // leaves on each side; hence the 40 taken off the threshold.
    arrange({QStringLiteral("design_services"), QStringLiteral("Diseño de la factura"),
             QStringLiteral("Acomodá cómo sale tu factura en carta y media carta. El ticket del "
                            "POS no se toca acá.")},
            sheetColumn(),
            panel(QStringLiteral("Arrastrá para mover. Lo que el SAR exige no se puede quitar."),
                  {columnsCard(), lookCard(), noteCard()}),
            kPanelWidth, kSideBySideFrom - 40, {pdf});
    // The preview was first built without the business, on the sample's defaults; the `refresh`
    // that follows gives it the real data.
    business_ = designerBusiness();
    refresh();
}

// Without a business record the defaults of SampleBusiness stay as they are.
InvoiceData InvoiceDesignerPage::sample() const {
    SampleBusiness header;
    if (business_) {
        header.name = business_->name;
        header.rtn = business_->rtn;
        header.address = business_->address;
        header.phone = business_->phone;
        header.currencySymbol = business_->currencySymbol;
        header.taxRate = business_->taxRate;
        header.cai = business_->cai;
        header.rangeFrom = business_->caiFrom;
        header.rangeTo = business_->caiTo;
        header.limitDate = business_->caiLimitDate;
        header.legend = business_->sarLegend;
        // A business without a CAI gets a sample that is not fiscal.
        header.isFiscal = !business_->cai.isEmpty();
    }
    return sampleInvoice(header);
}

// The paper switch carries true for half letter, the same sense as `halfLetter_`, so its value
// goes straight to `setHalfLetter`.
QWidget* InvoiceDesignerPage::sheetColumn() {
    paper_ =
        new AppSegmented({{QStringLiteral("Media carta"), true}, {QStringLiteral("Carta"), false}},
                         true, [this](const QVariant& value) { setHalfLetter(value.toBool()); });
    preview_ = new InvoicePreview(layout_, sample(), halfLetter_);
    auto* note = wrappedLabel(QStringLiteral("Vista aproximada: sirve para acomodar. Antes de "
                                             "guardar, mirá el PDF de verdad."),
                              {12, 400, AppColorRole::muted});
    note->setAlignment(Qt::AlignHCenter);
    // An empty alignment lets the preview and the note fill the column's width, up to the 640 px
    // set below; the note centres its own text.
    QWidget* sheet = previewColumn(paper_, {{preview_, {}}, {note, {}}});
    sheet->setMaximumWidth(640);
    return sheet;
}

// `to` is the final place, already corrected by DesignerBlockList for the row taken out: a block
// dragged from 1 to gap 4 arrives here as 3. Both must be valid places in `order`.
void InvoiceDesignerPage::moveBlock(int from, int to) {
    layout_.order.move(from, to);
}

// Visibility is kept apart from the order, so a block hidden and shown again returns to its old
// place. Mandatory blocks do not come here from the list, since their rows have no switch.
void InvoiceDesignerPage::toggleBlock(int id, bool on) {
    const auto block = static_cast<InvoiceBlock>(id);
    // Keeps a block from being listed twice.
    if (on && !layout_.visible.contains(block))
        layout_.visible << block;
    else if (!on)
        layout_.visible.removeAll(block);
    refresh();
}

QWidget* InvoiceDesignerPage::columnsCard() {
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips, 8);
    for (const auto& [column, label] : kChipLabels) {
        auto* chip = new AppChip(QString::fromUtf8(label), isMandatoryColumn(column));
        // Mandatory chips are connected too; `toggleColumn` is what turns their clicks down.
        connect(chip, &QAbstractButton::clicked, this, [this, column] { toggleColumn(column); });
        flow->addWidget(chip);
        chips_ << qMakePair(column, chip);
    }
    return new DesignerCard(
        chips,
        QStringLiteral("Lo que aparece por cada producto. Las del candado no se pueden "
                       "quitar."),
        QStringLiteral("view_column"), QStringLiteral("Columnas de la tabla"));
}

void InvoiceDesignerPage::toggleColumn(InvoiceColumn column) {
    if (isMandatoryColumn(column))
        return;
    if (layout_.hasColumn(column)) {
        layout_.columns.removeAll(column);
    } else {
        // Rebuilds the list by walking all the columns in their standard order, so a column
        // switched on again lands in its usual place instead of at the end.
        QList<InvoiceColumn> columns;
        for (InvoiceColumn candidate : invoiceColumns().all()) {
            if (candidate == column || layout_.hasColumn(candidate))
                columns << candidate;
        }
        layout_.columns = columns;
    }
    refresh();
}

QAbstractButton* InvoiceDesignerPage::colorDot(const QColor& color) {
    auto* dot = new ColorDot(color);
    connect(dot, &QAbstractButton::clicked, this, [this, color] {
        // `rgb()` includes an opaque alpha, so 0xFF2563EB is cut to 0x2563EB; the accent is kept
        // as plain RGB.
        layout_.accent = color.rgb() & 0xFFFFFF;
        refresh();
    });
    // Kept with its colour so that `refresh` can tell which dot to check.
    dots_ << qMakePair(color, static_cast<QAbstractButton*>(dot));
    return dot;
}

// Builds the sliders, colours and switches of the look. The sliders start at their lowest value or
// whatever the widget gives them, and `refresh` sets the real ones.
QWidget* InvoiceDesignerPage::lookCard() {
    auto* look = new QWidget;
    auto* column = columnLayout(look, 10);
    textScale_ = new AppLabelledSlider(QStringLiteral("Tamaño del texto"), 0.8, 1.3, 0, percentText,
                                       [this](double value) {
                                           layout_.textScale = value;
                                           refresh();
                                       });
    margin_ = new AppLabelledSlider(
        QStringLiteral("Margen de la hoja"), 0.3, 1.0, 0,
        [](double value) -> QString {
            return QString::number(value, 'f', 2) + QStringLiteral(" pulg.");
        },
        [this](double value) {
            layout_.margin = value;
            refresh();
        });
    column->addWidget(textScale_);
    column->addWidget(margin_);
    column->addWidget(new AppLabel(QStringLiteral("Color de los títulos"), {13, 600}));
    auto* dots = new QWidget;
    auto* dotFlow = new FlowLayout(dots, 6);
    for (const QColor& color : kAccents)
        dotFlow->addWidget(colorDot(color));
    column->addWidget(dots);

    tinted_ =
        settingSwitch(QStringLiteral("Encabezado de tabla con color"),
                      QStringLiteral("Si no, sale en azul oscuro."), layout_.tintedTableHeader);
    zebra_ = settingSwitch(QStringLiteral("Rayar una fila sí y una no"),
                           QStringLiteral("Ayuda a leer facturas con muchos renglones."),
                           layout_.zebraRows);
    signature_ = settingSwitch(QStringLiteral("Dejar línea para firmar"),
                               QStringLiteral("Para cuando el cliente tiene que firmar de "
                                              "recibido."),
                               layout_.signatureLine);
    // Decides once, while building, which logo row the page gets. Without a logo the row has an
    // empty handler, so it does not change `layout_.showLogo`, and its text says where to load
    // one.
    const bool hasLogo = TicketLogo::hasLogo();
    logo_ = hasLogo ? settingSwitch(QStringLiteral("Imprimir el logo del negocio"),
                                    QStringLiteral("Sale arriba, al lado del nombre."),
                                    layout_.showLogo)
                    : new AppSwitchRow(
                          QStringLiteral("Imprimir el logo del negocio (todavía no cargaste uno)"),
                          QStringLiteral("Cargalo en Configuración → Datos del negocio."),
                          layout_.showLogo, {});
    logoHeight_ = new AppLabelledSlider(
        QStringLiteral("Tamaño del logo"), InvoiceLayout::kMinLogoHeight,
        InvoiceLayout::kMaxLogoHeight, 22,
        [](double value) -> QString {
            return QString::number(std::lround(value)) + QStringLiteral(" pt");
        },
        [this](double value) {
            layout_.logoHeight = value;
            refresh();
        });
    // The same slider under a second pointer: `logoHeight_` sets its value, `logoSize_` shows or
    // hides it.
    logoSize_ = logoHeight_;
    for (QWidget* row :
         {static_cast<QWidget*>(tinted_), static_cast<QWidget*>(zebra_),
          static_cast<QWidget*>(signature_), static_cast<QWidget*>(logo_), logoSize_})
        column->addWidget(row);
    return new DesignerCard(look, {}, QStringLiteral("palette"), QStringLiteral("Aspecto"));
}

QWidget* InvoiceDesignerPage::noteCard() {
    auto* area = new AppTextArea(QStringLiteral("Texto"), 2, 4);
    note_ = area->field();
    note_->setPlaceholderText(QStringLiteral("Ej. No se aceptan devoluciones después de 8 días."));
    // Filled in before connecting, because `textChanged` calls `refresh`, which uses controls that
    // may not exist yet.
    note_->setPlainText(layout_.footerNote);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        layout_.footerNote = note_->toPlainText();
        refresh();
    });
    return new DesignerCard(area, QStringLiteral("Condiciones, garantía, devoluciones."),
                            QStringLiteral("notes"), QStringLiteral("Nota al pie"));
}

// Brings the controls and the preview in line with `layout_`. The note field is left out on
// purpose: setting its text would move the cursor while the user types and fire `textChanged`,
// which calls `refresh` again.
void InvoiceDesignerPage::refresh() {
    // Cheap to call on every change: the list compares the blocks with those it has and rebuilds
    // its rows only when they differ.
    showBlocks(layout_.order, kBlockRows, QStringLiteral("Obligatorio"), isMandatoryBlock,
               [this](InvoiceBlock block) { return layout_.shows(block); });
    for (const auto& [column, chip] : chips_)
        chip->setIncluded(layout_.hasColumn(column));
    textScale_->setValue(layout_.textScale);
    margin_->setValue(layout_.margin);
    logoHeight_->setValue(layout_.logoHeight);
    // Clicking the chosen dot unchecks it, and this checks it again. An accent that is not among
    // the offered colours leaves every dot unchecked.
    for (const auto& [color, dot] : dots_)
        dot->setChecked((color.rgb() & 0xFFFFFF) == (layout_.accent & 0xFFFFFF));
    tinted_->setChecked(layout_.tintedTableHeader);
    zebra_->setChecked(layout_.zebraRows);
    signature_->setChecked(layout_.signatureLine);
    logo_->setChecked(layout_.showLogo);
    // The size matters only when a logo is both loaded and printed.
    logoSize_->setVisible(layout_.showLogo && TicketLogo::hasLogo());
    paper_->setCurrent(halfLetter_);
    preview_->setContent(layout_, sample(), halfLetter_);
}

// The paper size is not part of `layout_`, so it affects the preview and the sample PDF but is
// neither saved nor reset with the design.
void InvoiceDesignerPage::setHalfLetter(bool halfLetter) {
    halfLetter_ = halfLetter;
    refresh();
}

// While typing, the note is kept as written, since trimming it then would lose spaces between
// words still to come; the ends are trimmed only here and in `showPdf`. The field itself keeps its
// text.
void InvoiceDesignerPage::save() {
    layout_.footerNote = note_->toPlainText().trimmed();
    // Stores a clone, so the page goes on editing its own copy.
    saveDesign([&] { InvoiceLayout::save(layout_.clone()); },
               QStringLiteral("Diseño guardado. Así van a salir tus facturas."));
}

// Builds the PDF from the working layout, so it shows changes that are not saved yet, on the
// sample data and the paper size chosen in the preview.
void InvoiceDesignerPage::showPdf() {
    layout_.footerNote = note_->toPlainText().trimmed();
    guarded(
        this,
        [&] {
            InvoiceService& service = InvoiceService::instance();
            const QByteArray pdf = service.build(sample(), halfLetter_, layout_);
            service.open(service.saveBytes(pdf, QStringLiteral("Ejemplo-factura")));
        },
        QStringLiteral("No se pudo generar el ejemplo: "));
}

// Assigns into the existing `layout_`, so the references held by the setting switches stay valid.
void InvoiceDesignerPage::restoreStandard() {
    layout_ = InvoiceLayout::standard().clone();
    // The field has to be emptied by hand because `refresh` does not touch it. Clearing a written
    // note fires `textChanged`, which redraws the page, so the standard layout must already be in
    // place.
    note_->clear();
}
