/*
 * Configures the receipt printer, the printers for kitchen, bar and reports, and a few print
 * options, next to a small sample receipt. The card writes to two places: the receipt printer's
 * type, address, name and width go into draft().printer, while accents, payment slip, kitchen
 * options and station printers go straight into PrintSettings. fill() is the way back, from both
 * places to the widgets, and it blocks the combo boxes' signals so that loading does not count as
 * an edit. The constructor builds the widgets first and calls fill() last.
 */
#include "ui/config/impresora_card.h"

#include "data/settings/print_settings.h"
#include "printing/printer_service.h"
#include "ui/config/printer_test_buttons.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The first three are the values kept in draft().printer.type and compared in showKindFields();
// kPreview is also the fallback for a missing or unknown type.
const QString kPreview = QStringLiteral("preview");
const QString kWindows = QStringLiteral("windows");
const QString kNetwork = QStringLiteral("network");
const QString kSameAsReceipts = QStringLiteral("La misma de recibos");
constexpr int kPrinterNameChars = 40;
constexpr int kSampleWidth = 190;

const QString kAccentsOn = QStringLiteral(
    "El ticket dice \"Inés Ibáñez\". Si en el papel salen símbolos raros (±, Ý), apagá esto.");
const QString kAccentsOff = QStringLiteral(
    "El ticket dice \"Ines Ibanez\". Prendelo si tu impresora maneja acentos: se ve mejor en la "
    "factura.");

QComboBox* choice(const QList<QPair<QString, QVariant>>& options) {
    auto* box = new AppComboBox;
    for (const auto& [label, value] : options)
        box->addItem(label, value);
    return box;
}

void select(QComboBox* box, const QVariant& value) {
    // kind_ listens to currentIndexChanged, which also fires on changes from code; without the
    // blocker fill() would write to the draft and announce an edit. A value that is not in the
    // list gives index -1, no selection: a width of 42 matches none of 32, 40 and 48.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findData(value));
}

QString shortName(const QString& name) {
    // The ellipsis counts towards the limit: a name of 41 characters is cut to 39 plus the
    // ellipsis, while one of 40 stays whole. This is for display; callers keep the full name as
    // item data.
    return name.size() > kPrinterNameChars ? name.left(kPrinterNameChars - 1) + QChar(0x2026)
                                           : name;
}

QWidget* withNote(QWidget* control, const QString& note) {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 6);
    column->addWidget(control);
    column->addWidget(settingsHint(note));
    return holder;
}

AppLabel* sampleLine(const QString& text, AppTextStyle style, Qt::Alignment align) {
    auto* label = new AppLabel(text, style);
    // The style's size and weight are carried over to the monospace font by hand; 700 and above
    // counts as bold.
    label->setFont(appMonospace(int(style.px), style.weight >= 700));
    label->setAlignment(align);
    return label;
}

QWidget* sampleRow(const QString& left, const QString& right, bool bold) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const AppTextStyle style{11, bold ? 700 : 400, QColor(0x22, 0x22, 0x22)};
    line->addWidget(sampleLine(left, style, Qt::AlignLeft));
    line->addStretch(1);
    line->addWidget(sampleLine(right, style, Qt::AlignRight));
    return row;
}

// The kitchen's red notes: a tap anywhere on the row flips the box.
class CheckRow : public QWidget {
public:
    CheckRow(const QString& title, const QString& note, std::function<void(bool)> onChanged)
        : box_(new QCheckBox) {
        auto* line = rowLayout(this, 10, QMargins(0, 2, 0, 2));
        line->addWidget(box_, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* titleLabel = wrappedLabel(title, {14, 600});
        texts->addWidget(titleLabel);
        texts->addWidget(settingsHint(note));
        line->addLayout(texts, 1);
        // Connected to toggled, so a click on the box and a tap on the row both reach onChanged.
        connect(box_, &QCheckBox::toggled, this, std::move(onChanged));
    }
    void setChecked(bool on) {
        // Shows a stored value without running onChanged, which would write the setting again.
        const QSignalBlocker quiet(box_);
        box_->setChecked(on);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Clicks on the box itself are handled by QCheckBox and do not arrive here, so they are
        // not flipped twice. toggle() is left unblocked so that the setting follows.
        if (event->button() == Qt::LeftButton)
            box_->toggle();
    }

private:
    QCheckBox* box_;
};

}  // namespace

// The width choices hold columns, not millimetres: 58 mm is 32, 76 mm is 40 and 80 mm is 48. For
// the kitchen, 0 means the receipt printer's width. The combos are created up here because the
// helper methods called in the body connect and place them.
ImpresoraCard::ImpresoraCard(const SettingsDraft& d, std::function<bool()> saveFirst)
    : SettingsCard(d, QStringLiteral("print"), QStringLiteral("Impresora y recibos"),
                   QStringLiteral("Configura la impresión de tus ventas.")),
      tests_(new PrinterTestButtons(std::move(saveFirst), this)),
      kind_(choice({{QStringLiteral("Sí (antes de imprimir)"), kPreview},
                    {QStringLiteral("Impresora de Windows"), kWindows},
                    {QStringLiteral("Red / Wi-Fi (IP)"), kNetwork}})),
      installed_(new QComboBox),
      width_(choice({{QStringLiteral("58 mm  ·  térmica"), 32},
                     {QStringLiteral("76 mm  ·  matriz de punto"), 40},
                     {QStringLiteral("80 mm  ·  térmica"), 48}})),
      kitchenWidth_(choice({{QStringLiteral("La misma de la impresora de recibos"), 0},
                            {QStringLiteral("58 mm  ·  32 columnas"), 32},
                            {QStringLiteral("76 mm  ·  40 columnas"), 40},
                            {QStringLiteral("80 mm  ·  48 columnas"), 48}})) {
    auto* top = new QWidget;
    auto* row = rowLayout(top, 18);
    row->addWidget(printerFields(), 1);
    sample_ = receiptPreview();
    row->addWidget(sample_, 0, Qt::AlignTop);
    body()->addWidget(top);
    body()->addWidget(new AppDivider);
    body()->addWidget(stationPrinters());
    // Last, because it dereferences widgets that printerFields(), stationPrinters() and
    // receiptPreview() create.
    fill();
}

QWidget* ImpresoraCard::printerFields() {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 12);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        const QString type = kind_->currentData().toString();
        // With no current item, currentData() is invalid and gives an empty string; kPreview takes
        // its place so the draft is not left without a type.
        draft().printer.type = type.isEmpty() ? kPreview : type;
        showKindFields();
        announceEdit();
    });
    column->addWidget(appComboInput(kind_, QStringLiteral("Vista previa en pantalla")));

    AppInput* port = field(draft().printer.port, QStringLiteral("Puerto"));
    port->field()->setInputMethodHints(Qt::ImhDigitsOnly);
    networkFields_ = new AppFieldsRow(
        {field(draft().printer.ip, QStringLiteral("IP (ej. 192.168.0.50)")), port});
    column->addWidget(networkFields_);

    // Sizes the combo for 12 characters rather than for the longest printer name, which could
    // otherwise widen the whole card.
    installed_->setMinimumContentsLength(12);
    installed_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated fires on a choice by the user and not on changes from code, so refilling the list
    // does not overwrite the name in the draft.
    connect(installed_, &QComboBox::activated, this, [this] {
        draft().printer.name = installed_->currentData().toString();
        announceEdit();
    });
    windowsFields_ = new QWidget;
    auto* windowsLine = rowLayout(windowsFields_, 8);
    windowsLine->addWidget(appComboInput(installed_, QStringLiteral("Impresora instalada")), 1);
    windowsLine->addWidget(
        new AppRowAction(QStringLiteral("refresh"), QStringLiteral("Actualizar lista"),
                         AppColorRole::accent, [this] { refreshPrinters(); }),
        0, Qt::AlignBottom);
    column->addWidget(windowsFields_);

    connect(width_, &QComboBox::activated, this, [this] {
        const int width = width_->currentData().toInt();
        // toInt() gives 0 when there is no item data, and 32, the narrowest choice, takes its
        // place. widthChanged marks a width picked by the user; fill() does not set it.
        draft().printer.width = width > 0 ? width : 32;
        draft().printer.widthChanged = true;
        announceEdit();
    });
    column->addWidget(appComboInput(width_, QStringLiteral("Ancho de papel")));

    // Built with the text for accents on, whatever the setting; fill() puts the matching one at
    // the end of the constructor. The callback uses accents_ itself, so it must not run before
    // this assignment is done.
    accents_ = new SettingsSwitchTile(QStringLiteral("translate"),
                                      QStringLiteral("Imprimir acentos y eñes"), kAccentsOn,
                                      PrintSettings::accents, [this](bool on) {
                                          PrintSettings::accents = on;
                                          accents_->setSubtitle(on ? kAccentsOn : kAccentsOff);
                                      });
    column->addWidget(accents_);
    paymentSlip_ = new SettingsSwitchTile(
        QStringLiteral("receipt"), QStringLiteral("Recibo al abonar a una cuenta"),
        QStringLiteral("El que entrega plata se va con un papel. Sin eso, a la semana la única "
                       "prueba del abono está dentro de esta computadora."),
        PrintSettings::paymentSlip, [](bool on) { PrintSettings::paymentSlip = on; });
    column->addWidget(paymentSlip_);
    column->addWidget(tests_->receiptTest());
    return holder;
}

QWidget* ImpresoraCard::stationPrinters() {
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 12);
    column->addWidget(new AppLabel(QStringLiteral("Impresoras por tipo de documento"), appTh()));
    column->addWidget(settingsHint(
        QStringLiteral("Opcional. Si las dejás vacías, todo sale por la impresora de arriba. En un "
                       "comedor conviene mandar la comanda a la de la cocina.")));
    // The combo comes back empty; fill() gives it its entries.
    kitchen_ = namedPrinter(PrintSettings::printerKitchen);
    column->addWidget(appComboInput(kitchen_, QStringLiteral("Comandas de cocina")));
    auto* red = new CheckRow(
        QStringLiteral("Imprimir las notas en rojo"),
        QStringLiteral("Para impresoras de impacto con cinta de dos colores. \"Sin cebolla\" en "
                       "rojo lo ve el cocinero; en negro entre doce líneas, no."),
        [](bool on) { PrintSettings::kitchenRed = on; });
    kitchenRed_ = red;
    column->addWidget(red);
    connect(kitchenWidth_, &QComboBox::activated, this,
            [this] { PrintSettings::kitchenWidth = kitchenWidth_->currentData().toInt(); });
    column->addWidget(withNote(
        appComboInput(kitchenWidth_, QStringLiteral("Ancho de la comanda")),
        QStringLiteral("La cocina casi nunca es la misma máquina que la caja: la caja suele ser "
                       "térmica de 80 mm y la de cocina de impacto de 76. Con el ancho equivocado "
                       "las líneas se parten en dos.")));
    column->addWidget(tests_->kitchenTest(), 0, Qt::AlignLeft);
    bar_ = namedPrinter(PrintSettings::printerBar);
    column->addWidget(
        withNote(appComboInput(bar_, QStringLiteral("Órdenes de barra (bebidas)")),
                 QStringLiteral(
                     "Acá salen los productos marcados \"no va a cocina\". Si la dejás vacía, las "
                     "bebidas se piden igual pero no se imprimen en ningún lado: el mesero las "
                     "canta.")));
    column->addWidget(tests_->barTest(), 0, Qt::AlignLeft);
    report_ = namedPrinter(PrintSettings::printerReport);
    column->addWidget(
        appComboInput(report_, QStringLiteral("Facturas y reportes (carta / media carta)")));
    return holder;
}

QComboBox* ImpresoraCard::namedPrinter(QString& setting) {
    auto* box = new AppComboBox;
    // The setting is captured by reference and written after this method has returned, so it has
    // to outlive the card. The list is rebuilt after a pick because it depends on the setting:
    // with A installed and B stored but not installed, it offers the receipts entry, A and B;
    // after choosing A, B drops out.
    connect(box, &QComboBox::activated, this, [this, box, &setting] {
        setting = box->currentData().toString();
        fillNamedPrinter(box, setting);
        tests_->refresh();
    });
    return box;
}

void ImpresoraCard::fillNamedPrinter(QComboBox* box, const QString& current) {
    const QSignalBlocker quiet(box);
    box->clear();
    QStringList names{QString()};
    // The current name is appended to the installed ones, so a stored printer that is not in that
    // list still shows as selected. The check below drops blanks and repeats; the empty name
    // already at the front is shown as kSameAsReceipts.
    for (const QString& name : draft().printer.installed + QStringList{current}) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    for (const QString& name : names)
        box->addItem(name.isEmpty() ? kSameAsReceipts : shortName(name), name);
    // findData() gives -1 for no match; the first entry is then selected instead of nothing.
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

QWidget* ImpresoraCard::receiptPreview() {
    auto* ticket =
        new AppBox(nullptr, {QColor(Qt::white), AppInk(QColor(0xd8, 0xd8, 0xd8)), 4, 1.0});
    ticket->setFixedWidth(kSampleWidth);
    auto* column = columnLayout(ticket, 3, 12);
    const QColor ink(0x22, 0x22, 0x22);
    const QColor grey(0x77, 0x77, 0x77);
    // Name and RTN start blank and are filled by draftChanged(); the products are fixed, 120 + 80
    // = 200.
    sampleName_ = sampleLine({}, {12, 700, ink}, Qt::AlignHCenter);
    sampleName_->setWordWrap(true);
    column->addWidget(sampleName_);
    sampleRtn_ = sampleLine({}, {10, 400, grey}, Qt::AlignHCenter);
    column->addWidget(sampleRtn_);
    column->addSpacing(8);
    column->addWidget(sampleRow(QStringLiteral("Producto 1"), QStringLiteral("L 120.00"), false));
    column->addWidget(sampleRow(QStringLiteral("Producto 2"), QStringLiteral("L 80.00"), false));
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #bbbbbb;"));
    column->addWidget(rule);
    column->addWidget(sampleRow(QStringLiteral("Total"), QStringLiteral("L 200.00"), true));
    column->addSpacing(8);
    column->addWidget(
        sampleLine(QStringLiteral("Gracias por su compra"), {10, 400, grey}, Qt::AlignHCenter));
    return ticket;
}

void ImpresoraCard::showKindFields() {
    // Preview matches neither test, so both groups are hidden. The draft is read and not the
    // combo, so an unknown type hides both as well.
    networkFields_->setVisible(draft().printer.type == kNetwork);
    windowsFields_->setVisible(draft().printer.type == kWindows);
}

void ImpresoraCard::refreshPrinters() {
    // Replaces the list of names and leaves the chosen printers as they are. fill() works with
    // signals blocked, so the edit is announced by hand.
    draft().printer.installed = PrinterService::instance().installedPrinters();
    fill();
    announceEdit();
}

void ImpresoraCard::reloadStoredWidth() {
    // Takes over the stored width alone, so other unsaved edits in the draft survive.
    draft().printer.width = PrinterService::instance().getConfig().width;
    select(width_, draft().printer.width);
    announceEdit();
}

void ImpresoraCard::fill() {
    const PrinterDraft& printer = draft().printer;
    select(kind_, printer.type);
    // An unknown type is shown as preview, but the draft keeps its value until the user picks
    // another.
    if (kind_->currentIndex() < 0)
        select(kind_, kPreview);
    {
        const QSignalBlocker quiet(installed_);
        installed_->clear();
        for (const QString& name : printer.installed)
            installed_->addItem(shortName(name), name);
        // Adding to an empty combo makes the first item current, so the index is set afterwards. A
        // name missing from the list gives -1 and no selection, instead of showing the first
        // printer as chosen.
        installed_->setCurrentIndex(installed_->findData(printer.name));
    }
    select(width_, printer.width);
    select(kitchenWidth_, PrintSettings::kitchenWidth);
    accents_->setChecked(PrintSettings::accents);
    accents_->setSubtitle(PrintSettings::accents ? kAccentsOn : kAccentsOff);
    paymentSlip_->setChecked(PrintSettings::paymentSlip);
    // stationPrinters() puts a CheckRow in kitchenRed_, and this cast relies on it; change both
    // together.
    static_cast<CheckRow*>(kitchenRed_)->setChecked(PrintSettings::kitchenRed);
    fillNamedPrinter(kitchen_, PrintSettings::printerKitchen);
    fillNamedPrinter(bar_, PrintSettings::printerBar);
    fillNamedPrinter(report_, PrintSettings::printerReport);
    tests_->refresh();
    showKindFields();
    draftChanged();
}

void ImpresoraCard::resizeEvent(QResizeEvent* event) {
    SettingsCard::resizeEvent(event);
    // On a narrow card the fields need the whole width.
    constexpr int kSampleFrom = 560;
    // At 559 the sample is hidden and at 560 it shows; while it is hidden, the fields take its
    // room.
    sample_->setVisible(width() >= kSampleFrom);
}

void ImpresoraCard::draftChanged() {
    // Trimmed first, so a name made of blanks also falls back to "Mi Negocio", and an RTN made of
    // blanks hides its line.
    const QString name = draft().name.trimmed();
    sampleName_->setText(name.isEmpty() ? QStringLiteral("Mi Negocio") : name);
    const QString rtn = draft().rtn.trimmed();
    sampleRtn_->setText(QStringLiteral("RTN: ") + rtn);
    sampleRtn_->setVisible(!rtn.isEmpty());
}
