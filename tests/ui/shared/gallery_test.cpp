// Renders every control and dialog of the kit, light and dark, to PNG files in
// <build>/tests/gallery so they can be looked at.
#include "kit_fixture.h"
#include "support/layout_check.h"

#include "core/money.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/lista_picker.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/dialogs/whatsapp_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/campo_lista.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/layout/empty_hint.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/whatsapp_icon.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// One line of the sample sales list. `credit` has no column of its own; it decides the colour of
// the payment method.
struct SaleRow {
    QString reference;
    QString customer;
    QString method;
    double total;
    bool credit;
};

QList<SaleRow> sampleSales(int count) {
    const QStringList customers{QStringLiteral("Consumidor Final"), QStringLiteral("María López"),
                                QStringLiteral("Ferretería El Progreso"),
                                QStringLiteral("José Hernández")};
    const QStringList methods{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"),
                              QStringLiteral("Mixto / Crédito"), QStringLiteral("Transferencia")};
    QList<SaleRow> rows;
    // Everything comes from the index, so the rows are the same on each run. For i = 2 the row is
    // V-261217-0003, the third customer, "Mixto / Crédito", 125.5 * 3 + 2 = 378.50, with credit
    // set. The test i % 4 == 2 matches the credit method only while there are four methods and it
    // stands third.
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("V-261217-%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                     customers[i % customers.size()], methods[i % methods.size()],
                     125.5 * (i % 7 + 1) + i, i % 4 == 2});
    return rows;
}

// Some codes are used again further down: the multi-item picker's step looks up the rows of
// ARZ-001 and ACE-200, so those two must stay in this list. Empty texts and a fractional number
// are mixed in so that the pickers are drawn with uneven data.
QList<PickerProduct> sampleProducts() {
    return {
        {1, QStringLiteral("7501055300075"), QStringLiteral("Coca-Cola 600 ml"),
         QStringLiteral("unidad"), 25, 18.5, 48, QStringLiteral("Coca-Cola"),
         QStringLiteral("CC6")},
        {2, QStringLiteral("ARZ-001"), QStringLiteral("Arroz Progreso 5 lb"),
         QStringLiteral("bolsa"), 62, 51, 20, QStringLiteral("Progreso"), QString()},
        {3, QStringLiteral("FRJ-010"), QStringLiteral("Frijoles rojos 2 lb"),
         QStringLiteral("bolsa"), 38, 30, 12.5, QString(), QStringLiteral("FR")},
        {4, QStringLiteral("ACE-200"), QStringLiteral("Aceite Clover 1 L"),
         QStringLiteral("botella"), 89.9, 76, 9, QStringLiteral("Clover"), QString()},
        {5, QStringLiteral("HAR-050"), QStringLiteral("Harina de maíz Maseca 4 lb"),
         QStringLiteral("bolsa"), 54, 44, 31, QStringLiteral("Maseca"), QString()},
        {6, QStringLiteral("CAF-120"), QStringLiteral("Café Maya molido 400 g"),
         QStringLiteral("bolsa"), 118, 96, 3, QStringLiteral("Maya"), QString()},
    };
}

// Each column is a title, a function that turns a row into a cell, and optional settings given by
// position. The list comes back without a parent, for the layout it is added to. The same list
// serves the full page and the narrow picture of the list alone.
AppDataList<SaleRow>* salesList() {
    auto* list = new AppDataList<SaleRow>({
        {QStringLiteral("Referencia"),
         [](const SaleRow& r) {
             return AppCell{r.reference, AppColorRole::text, true};
         },
         2, std::nullopt, false, true},
        {QStringLiteral("Cliente"),
         [](const SaleRow& r) {
             // Every row carries the same fixed second text, so the picture does not change with
             // the day it is taken.
             return AppCell{r.customer, AppColorRole::text,
                            false,      false,
                            {},         QStringLiteral("17/12/2026 10:42")};
         }},
        {QStringLiteral("Pago"),
         [](const SaleRow& r) {
             return AppCell{r.method, r.credit ? AppColorRole::warning : AppColorRole::accent,
                            false, true};
         },
         2},
        {QStringLiteral("Total"),
         [](const SaleRow& r) {
             return AppCell{Money::format(r.total), AppColorRole::text, true};
         },
         2, std::nullopt, true},
    });
    // The row is ignored, so each one offers the same two actions. Their handlers do nothing: they
    // are there to be drawn, not pressed.
    list->setActions([](const SaleRow&) {
        return QList<AppListAction>{
            {QStringLiteral("print"), QStringLiteral("Reimprimir"), AppColorRole::accent, [] {}},
            {QStringLiteral("delete_outline"), QStringLiteral("Anular"), AppColorRole::danger,
             [] {}}};
    });
    list->setOnTap([](const SaleRow&) {});
    list->setEmpty(new AppEmptyState(QStringLiteral("receipt_long"),
                                     QStringLiteral("Sin ventas en este período")));
    list->setRows(sampleSales(120));
    return list;
}

// Builds a whole page from header to list and returns the scroll area that owns it. `statColumns`
// sets how many stat cards share a row, four for the wide picture and two for the phone, and must
// be above zero because the placing below divides by it.
QWidget* samplePage(int statColumns) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    auto* exportButton = new QPushButton(QStringLiteral("Exportar"));
    exportButton->setProperty("variant", QStringLiteral("outlined"));
    column->addWidget(new AppPageHeader(
        QStringLiteral("point_of_sale"), QStringLiteral("Ventas"),
        QStringLiteral("Historial de ventas, anulaciones y reimpresiones"),
        {exportButton, new AppPrimaryButton(QStringLiteral("add_shopping_cart"),
                                            QStringLiteral("Nueva venta"), [] {})}));
    column->addWidget(new DemoBanner(
        [] { return std::optional<QString>(QStringLiteral("abarroteria")); }, [] {}));
    column->addWidget(new AppFilterBar(
        new AppSearchField(QStringLiteral("Buscar por referencia o cliente...")),
        {new AppSegmented(
            {{QStringLiteral("Hoy"), 0}, {QStringLiteral("Semana"), 1}, {QStringLiteral("Mes"), 2}},
            1, {})}));
    auto* stats = new QGridLayout;
    stats->setSpacing(12);
    stats->addWidget(new AppStatCard(QStringLiteral("payments"), QStringLiteral("Ventas de hoy"),
                                     Money::format(12450), QString(), AppColorRole::accent,
                                     new AppDelta(12.6, QStringLiteral("vs. ayer"))),
                     0, 0);
    // Turns a running index into a grid cell. Index 0 is the card already added above. Index 3
    // falls in row 0, column 3 with four columns, and in row 1, column 1 with two.
    const auto place = [stats, statColumns](QWidget* card, int index) {
        stats->addWidget(card, index / statColumns, index % statColumns);
    };
    place(new AppStatCard(QStringLiteral("receipt_long"), QStringLiteral("Tickets"),
                          QStringLiteral("84"), QStringLiteral("Promedio L 148.21"),
                          AppColorRole::teal),
          1);
    place(new AppStatCard(QStringLiteral("trending_up"), QStringLiteral("Margen bruto"),
                          QStringLiteral("31%"), QString(), AppColorRole::success,
                          new AppDelta(-3.2, QStringLiteral("vs. semana pasada"))),
          2);
    place(new AppStatCard(QStringLiteral("inventory_2"), QStringLiteral("Productos bajo el mínimo"),
                          QStringLiteral("7"), QStringLiteral("Revisá Qué comprar"),
                          AppColorRole::warning),
          3);
    column->addLayout(stats);
    // The count is typed in, so it has to follow the number of rows that salesList() asks for.
    auto* trailing = new AppPill(QStringLiteral("120 ventas"), AppColorRole::accent);
    column->addWidget(new AppCardTitle(QStringLiteral("receipt_long"),
                                       QStringLiteral("Ventas del período"), AppColorRole::accent,
                                       {trailing}));
    column->addWidget(salesList());
    auto* scroller = new QScrollArea;
    // Makes the page follow the width of the viewport. Without it the page would keep its own
    // preferred size, and a narrow window would cut it instead of laying it out again.
    scroller->setWidgetResizable(true);
    scroller->setWidget(page);
    // These two calls must come after setWidget(), which turns on the filling of the page's
    // background. With both off, what lies behind the scroll area shows through.
    page->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    return scroller;
}

// Lays out the smaller controls in a grid of two columns, each in several states so that one
// picture compares them. The rows of pills and buttons span both columns, while the inputs take
// one cell each. The sheet is only looked at, so the handlers do nothing or are left empty.
QWidget* controlsSheet() {
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
    grid->setAlignment(Qt::AlignTop);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    pills->addWidget(new AppPill(QStringLiteral("Pagada"), AppColorRole::success,
                                 QStringLiteral("check_circle")));
    pills->addWidget(new AppPill(QStringLiteral("Crédito"), AppColorRole::warning));
    pills->addWidget(new AppPill(QStringLiteral("Anulada"), AppColorRole::danger, {}, false));
    pills->addWidget(
        new AppPill(QStringLiteral("WhatsApp"), AppColorRole::teal, QStringLiteral("chat")));
    pills->addSpacing(16);
    pills->addWidget(new AppRowAction(QStringLiteral("edit"), QStringLiteral("Editar"),
                                      AppColorRole::accent, [] {}));
    pills->addWidget(new AppRowAction(QStringLiteral("delete_outline"), QStringLiteral("Eliminar"),
                                      AppColorRole::danger, [] {}));
    pills->addWidget(new AppRowAction(QStringLiteral("send"), QStringLiteral("WhatsApp"),
                                      AppColorRole::teal, [] {}));
    // Three sizes stand side by side, two of them a single pixel apart, to show how the icon holds
    // up when scaled.
    for (const int size : {18, 19, 26})
        pills->addWidget(new WhatsAppIcon(size));
    // The stretch takes up the spare width, so the pills keep their natural size at the left
    // instead of spreading over the row.
    pills->addStretch();
    grid->addLayout(pills, 0, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(
        new AppPrimaryButton(QStringLiteral("save"), QStringLiteral("Guardar"), [] {}));
    buttons->addWidget(new AppPrimaryButton(
        QStringLiteral("send"), QStringLiteral("Abrir WhatsApp"), [] {}, AppColorRole::teal));
    buttons->addWidget(new AppPrimaryButton(
        QStringLiteral("delete_outline"), QStringLiteral("Eliminar"), [] {}, AppColorRole::danger));
    // This button gets an empty function where the three before it get one that does nothing, so
    // the row shows both a button with an action and one without.
    buttons->addWidget(
        new AppPrimaryButton(QStringLiteral("check"), QStringLiteral("Agregar"), {}));
    buttons->addWidget(new AppSegmented({{QStringLiteral("Todos"), 0},
                                         {QStringLiteral("Activos"), 1},
                                         {QStringLiteral("Sin stock"), 2}},
                                        0, {}));
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);

    // Only this field has a helper line, which makes it taller than its neighbour. Both are
    // aligned to the top, so their boxes start at the same height.
    grid->addWidget(appInput(new QLineEdit(QStringLiteral("Pulpería La Esperanza")),
                             QStringLiteral("Nombre del negocio"),
                             {.helper = QStringLiteral("Sale en el encabezado del ticket")}),
                    2, 0, Qt::AlignTop);
    grid->addWidget(appInput(new QLineEdit(QStringLiteral("1,250.00")),
                             QStringLiteral("Precio de venta"), {.prefix = QStringLiteral("L ")}),
                    2, 1, Qt::AlignTop);
    // The line edit is left empty because a hint can be seen only while there is no text.
    grid->addWidget(appInput(new QLineEdit, QStringLiteral("Margen"),
                             {.hint = QStringLiteral("40"), .suffix = QStringLiteral("%")}),
                    3, 0);
    grid->addWidget(new CampoLista(QStringLiteral("Categoría *"), QStringLiteral("categoría"),
                                   QStringLiteral("Bebidas"), {}, false, {}),
                    3, 1);
    // The counterpart of the field before it: no value chosen, and the flag that was false there
    // is true here.
    grid->addWidget(
        new CampoLista(QStringLiteral("Marca"), QStringLiteral("marca"), QString(), {}, true, {}),
        4, 0);
    // No change, a rise and a fall, so that each sign is drawn once; the sizes run from below one
    // to 250.
    auto* deltas = new QHBoxLayout;
    deltas->addWidget(new AppDelta(0, QStringLiteral("sin cambio")));
    deltas->addWidget(new AppDelta(250, QStringLiteral("vs. mes pasado")));
    deltas->addWidget(new AppDelta(-0.4, QStringLiteral("vs. ayer")));
    grid->addLayout(deltas, 4, 1);
    auto* emptyCard = new AppBox;
    auto* emptyLayout = new QHBoxLayout(emptyCard);
    emptyLayout->addWidget(
        new AppEmptyState(QStringLiteral("inventory_2"), QStringLiteral("Todavía no hay productos"),
                          QStringLiteral("Agregá el primero con el botón Nuevo.")));
    emptyLayout->addWidget(new EmptyHint(
        QStringLiteral("Todavía no hay marcas. Se crean acá, o directamente desde la ficha de un "
                       "producto al elegir la marca."),
        QStringLiteral("sell")));
    grid->addWidget(emptyCard, 5, 0, 1, 2);
    // Row 6 lies just below the last row in use and takes the spare height, which keeps the rows
    // above from being pulled apart. It has to move down if a row is added.
    grid->setRowStretch(6, 1);
    return sheet;
}

// Joins two pictures into one, because the dialog is grabbed apart from the host. The dialog is
// drawn at the difference between the two corners: with the host at (60, 50) and the dialog at
// (100, 80), it lands at (40, 30). This needs both geometries in the same coordinates, as those of
// two top-level windows are.
void saveWithDialog(QWidget* host, AppModalOverlay* dialog, const QString& name, bool dark) {
    QPixmap shot = host->grab();
    QPainter painter(&shot);
    painter.drawPixmap(dialog->geometry().topLeft() - host->geometry().topLeft(), dialog->grab());
    // The painter has to let go of the pixmap before the picture is saved.
    painter.end();
    EXPECT_TRUE(shot.save(galleryPath(name, dark)));
}

// Opens a dialog through `open` over `host` at every gallery size, checks that
// it fits and saves the picture; `prepare` may act on the dialog first. On
// the till screen the body of these dialogs shows whole, without scrolling.
void shootDialog(QWidget* host, const QString& name, bool dark, const std::function<void()>& open,
                 const std::function<void(AppModalOverlay*)>& prepare = {}) {
    // The size is remembered because the host is shared: the next picture must start from the same
    // window.
    const QSize before = host->size();
    for (const GallerySize& size : gallerySizes()) {
        host->resize(size.size);
        settleLayouts();
        // The first gallery size plays the till screen. Its picture keeps the plain name, such as
        // "confirm", and the others add a dash and the name of their size. The check for a cut
        // body is made only there, as smaller windows may scroll.
        const bool wide = size.size == gallerySizes().first().size;
        const QString shot = wide ? name : name + "-" + size.name;
        // Registered before open(), which does not return while the dialog is up. The values are
        // captured by copy, so the callback does not depend on the loop's own variables.
        whenDialogOpens([=](AppModalOverlay* dialog) {
            if (prepare)
                prepare(dialog);
            // Laid out again after `prepare`, which may have filtered rows or opened another step;
            // otherwise the checks and the picture could catch the old layout.
            settleLayouts();
            // A dialog that is not an AppDialog gives null here and skips the check of the body,
            // but it must still fit its window.
            if (auto* frame = qobject_cast<AppDialog*>(dialog); frame && wide) {
                EXPECT_FALSE(frame->bodyScrolls()) << name.toStdString() << ": the body is cut";
            }
            EXPECT_TRUE(fitsItsWindow(dialog)) << shot.toStdString();
            saveWithDialog(host, dialog, shot, dark);
            // Closing the dialog is what lets open() return and the loop go on to the next size.
            // It always ends as a refusal, so the callers can ignore the answer.
            dialog->reject();
        });
        open();
    }
    host->resize(before);
    settleLayouts();
}

// The parameter is the theme, true for dark. It also goes into every picture's path, so the two
// runs keep their files apart.
class Gallery : public KitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Gallery, RendersEveryControlAndDialog) {
    const bool dark = GetParam();
    // Comes before the first widget is made, so that everything below is built under the theme
    // being pictured.
    applyKitTheme(dark);
    // This host stays open to the end of the test, since the toasts and all the dialogs are shown
    // over it. The other windows are closed as soon as their picture is taken.
    QWidget* host = showHost(samplePage(4), 1366, 768);
    // Gives the event loop time to lay out and paint the new window before it is measured and
    // saved.
    QTest::qWait(50);
    expectFitsAndSave(host, galleryPath(QStringLiteral("page"), dark));

    QWidget* phone = showHost(samplePage(2), 390, 844);
    QTest::qWait(50);
    expectFitsAndSave(phone, galleryPath(QStringLiteral("page-phone"), dark));
    phone->close();

    // The list is shown here without the page around it, so a row too wide for 390 pixels is found
    // in the list itself and not blamed on a header or a card.
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(16, 16, 16, 16);
    paddedLayout->addWidget(salesList());
    QWidget* cards = showHost(new AppScroller(padded, Qt::Vertical), 390, 844);
    QTest::qWait(50);
    expectFitsAndSave(cards, galleryPath(QStringLiteral("list-phone"), dark));
    cards->close();

    QWidget* controls = showHost(controlsSheet(), 1366, 768);
    QTest::qWait(50);
    expectFitsAndSave(controls, galleryPath(QStringLiteral("controls"), dark));
    controls->close();

    // All three are raised before the picture, so it shows how toasts of different kinds stand
    // together, with and without a title.
    AppToast::success(host, QStringLiteral("Respaldo creado"));
    AppToast::error(host, QStringLiteral("El PIN no coincide con ningún usuario."),
                    QStringLiteral("No se pudo entrar"));
    AppToast::warning(host, QStringLiteral("Quedan 12 números en el rango del CAI."));
    QTest::qWait(400);
    expectFitsAndSave(host, galleryPath(QStringLiteral("toasts"), dark));
    // With the 400 ms above, this gives the three toasts 3.8 seconds to leave before the next one
    // is pictured alone.
    QTest::qWait(3400);

    AppToast::withAction(host, QStringLiteral("El ticket se mandó pero la impresora no confirmó"),
                         QStringLiteral("Impresión"), ToastType::warning,
                         {QStringLiteral("Reimprimir"), {}});
    QTest::qWait(400);
    expectFitsAndSave(host, galleryPath(QStringLiteral("toast-action"), dark));
    // A toast still on screen could end up in the pictures of the dialogs, so the test dismisses
    // what is left and waits up to five seconds for the list to empty.
    for (ToastHost* toast : AppToast::live())
        toast->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([] { return AppToast::live().isEmpty(); }, 5000));

    // shootDialog() calls this function once for each gallery size, so it must open a fresh dialog
    // every time and keep nothing between calls.
    shootDialog(host, QStringLiteral("confirm"), dark, [host] {
        confirmDialog(host, QStringLiteral("Se eliminará el producto «Coca-Cola 600 ml». Esta "
                                           "acción no se puede deshacer."));
    });
    shootDialog(host, QStringLiteral("confirm-action-danger"), dark, [host] {
        confirmActionDialog(host,
                            QStringLiteral("Se anulará la venta V-261217-0003 y el stock "
                                           "vuelve al inventario."),
                            QStringLiteral("Anular venta"), true);
    });
    shootDialog(host, QStringLiteral("info"), dark, [host] {
        infoDialog(host, QStringLiteral("La impresora no respondió. Revisá que esté encendida y "
                                        "conectada a la misma red."));
    });
    shootDialog(host, QStringLiteral("prompt"), dark, [host] {
        promptText(host, QStringLiteral("Anular"), QStringLiteral("Motivo"),
                   QStringLiteral("Queda registrado en la bitácora."),
                   QStringLiteral("Motivo de la anulación"), QStringLiteral("Ej.: error de cobro"));
    });
    shootDialog(host, QStringLiteral("whatsapp"), dark, [host] { askWhatsappNumber(host); });
    shootDialog(host, QStringLiteral("whatsapp-review"), dark, [host] {
        showWhatsAppDialog(host, QStringLiteral("María Fernanda López Hernández"),
                           QStringLiteral("Hola María, le escribo de Cel Centro.\n\nSu celular "
                                          "Samsung ya está listo (R-0012).\n\nTotal del trabajo: "
                                          "L 1,250.00\n*Ya está pagado.*\n\nPuede pasar a "
                                          "recogerlo cuando guste. ¡Gracias!\n"),
                           QStringLiteral("9876-5432"),
                           QStringLiteral("Avisarle que su equipo está listo"));
    });
    shootDialog(host, QStringLiteral("invoice-format"), dark,
                [host] { chooseInvoiceFormat(host, QStringLiteral("Imprimir factura")); });
    // The number that closes each entry is the value for that choice, and its type is the int
    // given to the template. The dialog is rejected, so none of them is read here. Two entries
    // have no second line, which shows both heights of a choice.
    shootDialog(host, QStringLiteral("app-actions"), dark, [host] {
        showAppActions<int>(host, QStringLiteral("Pedido PED-261217-0004"),
                            QStringLiteral("Distribuidora Central"),
                            QStringLiteral("local_shipping"),
                            {{QStringLiteral("print"), QStringLiteral("Imprimir"),
                              QStringLiteral("PDF carta o media carta"), AppColorRole::accent, 1},
                             {QStringLiteral("chat"), QStringLiteral("Enviar por WhatsApp"),
                              QString(), AppColorRole::teal, 2},
                             {QStringLiteral("inventory"), QStringLiteral("Recibir mercadería"),
                              QStringLiteral("Pasa el pedido a compra"), AppColorRole::success, 3},
                             {QStringLiteral("delete_outline"), QStringLiteral("Eliminar"),
                              QString(), AppColorRole::danger, 4}});
    });
    // The amounts agree with each other and with sampleProducts(): 2 x 25 = 50, 1 x 62 = 62 and 3
    // x 38 = 114 add up to 226, and 300 paid leaves 74 in change. The spaces line up the amounts
    // only in a font of fixed width.
    const QString ticket = QStringLiteral(
        "      PULPERIA LA ESPERANZA\n    RTN 08011999123456\n  Col. Kennedy, Tegucigalpa\n"
        "--------------------------------\nV-261217-0003   17/12/2026 10:42\n"
        "--------------------------------\n2 x Coca-Cola 600 ml      50.00\n"
        "1 x Arroz Progreso 5 lb    62.00\n3 x Frijoles rojos 2 lb  114.00\n"
        "--------------------------------\nTOTAL                 L 226.00\n"
        "Efectivo              L 300.00\nCambio                 L 74.00\n\n"
        "     ¡Gracias por su compra!\n");
    // The same ticket is shown twice: here with a title, a heading, an icon and a handler, and
    // then with the text alone, where the preview falls back on its defaults.
    shootDialog(host, QStringLiteral("ticket-print"), dark, [host, ticket] {
        showTicketPreview(host, ticket, QStringLiteral("Recibo"),
                          QStringLiteral("Vista previa del ticket"), QStringLiteral("receipt_long"),
                          [] {});
    });
    shootDialog(host, QStringLiteral("ticket-preview"), dark,
                [host, ticket] { showTicketPreview(host, ticket); });
    QString longTicket = ticket;
    for (int line = 1; line <= 40; ++line)
        longTicket += QStringLiteral("%1 x Galleta de avena 120 g %2\n")
                          .arg(line % 9 + 1)
                          .arg(line * 12.5, 7, 'f', 2);
    shootDialog(host, QStringLiteral("ticket-long"), dark,
                [host, longTicket] { showTicketPreview(host, longTicket); });
    shootDialog(
        host, QStringLiteral("lista-picker"), dark,
        [host] {
            ListaPicker::pick(host,
                              {QStringLiteral("Bebidas"), QStringLiteral("Abarrotes"),
                               QStringLiteral("Carnes"), QStringLiteral("Lácteos")},
                              true, QStringLiteral("marca"), QStringLiteral("Bebidas"));
        },
        [](AppModalOverlay* dialog) {
            // The cast is not checked: it holds because the function just before it opens this
            // very type of dialog. The two functions must be changed together. The letter typed
            // puts the picker in the middle of a search for the picture.
            static_cast<ListaPicker*>(dialog)->search()->setText(QStringLiteral("a"));
        });
    shootDialog(
        host, QStringLiteral("multi-item-picker"), dark,
        [host] {
            MultiItemPicker::pick(host, sampleProducts(), {QStringLiteral("CAF-120")},
                                  {QStringLiteral("Agregar productos a la compra"),
                                   QStringLiteral("Marcá los productos y poné cantidad y costo."),
                                   QStringLiteral("Costo compra"), QStringLiteral("Costo actual")},
                                  [](const PickerProduct& p) { return p.cost; });
        },
        [](AppModalOverlay* dialog) {
            auto* picker = static_cast<MultiItemPicker*>(dialog);
            // Without a point, mouseClick() would press the middle of the row. The fixed point
            // (200, 20) is counted from the row's own upper left corner, so it depends on how the
            // row is laid out.
            for (const QString& code : {QStringLiteral("ARZ-001"), QStringLiteral("ACE-200")})
                QTest::mouseClick(picker->rowFor(code), Qt::LeftButton, {}, QPoint(200, 20));
            // Lets the picker deal with the clicks before the price field is looked up.
            QTest::qWait(20);
            // The row is asked for again after the clicks instead of being kept from before them.
            // Its field is found by the object name "price", and the new text makes this row's
            // amount differ from the product's own cost of 76.
            if (QWidget* row = picker->rowFor(QStringLiteral("ACE-200")))
                row->findChild<QLineEdit*>(QStringLiteral("price"))->setText(QStringLiteral("70"));
        });
    // The callback chooses which amount is shown beside each product: the price here, to match the
    // heading "Precio", and the cost in the multi-item picker above.
    shootDialog(host, QStringLiteral("product-picker"), dark, [host] {
        ProductPickerDialog::pick(
            host, productLookupFromList(sampleProducts()), QStringLiteral("Precio"),
            [](const PickerProduct& p) { return p.price; }, true);
    });
    shootDialog(
        host, QStringLiteral("product-picker-quantity"), dark,
        [host] {
            ProductPickerDialog::pick(
                host, productLookupFromList(sampleProducts()), QStringLiteral("Precio"),
                [](const PickerProduct& p) { return p.price; }, true);
        },
        [](AppModalOverlay* dialog) {
            auto* picker = static_cast<ProductPickerDialog*>(dialog);
            // Pressing a row takes the picker on to the step that this picture is named after.
            // at(1) is the second match and needs at least two rows; the sample list holds six
            // products.
            QTest::mouseClick(picker->matchRows().at(1), Qt::LeftButton);
        });
    host->close();
}

// Runs the whole test once in light and once in dark. The function turns the flag into a readable
// ending, since test names must be unique and may not hold spaces.
INSTANTIATE_TEST_SUITE_P(Themes, Gallery, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Dark") : std::string("Light");
});

}  // namespace
