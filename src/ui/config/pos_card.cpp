/*
 * Lets the user set how the selling screen behaves on this computer. Unlike cards that edit the
 * draft, its controls write straight into the static `PosSettings` values, and fill() copies those
 * values back into the controls. Switches are made by tile(), which remembers each one with the
 * variable it drives; the three combo boxes are rebuilt by fillChoices() with their signals
 * blocked. The constructor must create every control before it calls fill().
 */
#include "ui/config/pos_card.h"

#include "data/settings/pos_settings.h"
#include "platform/touch_screen.h"
#include "selling/pos_sound.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Pairs of stored value and label. "auto" has to stay first, because fillChoices() shows the first
// row for a stored mode it does not find.
const QList<QPair<QString, QString>>& keyboardModes() {
    static const QList<QPair<QString, QString>> modes = {
        {QStringLiteral("auto"), QStringLiteral("Automático  ·  sólo si tocás la pantalla")},
        {QStringLiteral("si"), QStringLiteral("Siempre")},
        {QStringLiteral("no"), QStringLiteral("Nunca")},
    };
    return modes;
}

// The row number is the only link between the combo box and these modes, so fillChoices() and the
// change handler must both use this order. `warn` comes first and is also what an empty selection
// stores.
const QList<QPair<StockMode, QString>>& stockModes() {
    static const QList<QPair<StockMode, QString>> modes = {
        {StockMode::warn, QStringLiteral("Avisar y dejar decidir al cajero")},
        {StockMode::block, QStringLiteral("No dejar vender")},
        {StockMode::allow, QStringLiteral("Dejar pasar sin avisar")},
    };
    return modes;
}

// Touch support is asked once, when the card is built, and the text stays as it was then. With a
// touch screen it reads "sí reporta" and "mostrándolo"; without one, "no reporta" and "escondido".
QString keyboardHint() {
    const bool touch = hayPantallaTactil();
    return QStringLiteral(
               "En automático aparece cuando usás el dedo y se esconde cuando usás el mouse. Con "
               "mouse ocupa media pantalla del cobro y obliga a bajar para llegar al botón.\n") +
           QStringLiteral("En este equipo Windows ") +
           (touch ? QStringLiteral("sí reporta") : QStringLiteral("no reporta")) +
           QStringLiteral(" pantalla táctil, así que el automático arranca ") +
           (touch ? QStringLiteral("mostrándolo") : QStringLiteral("escondido")) +
           QStringLiteral(".");
}

}  // namespace

PosCard::PosCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("point_of_sale"), QStringLiteral("Comportamiento del POS"),
                   QStringLiteral("Cómo se comporta la pantalla de venta en este equipo.")),
      keyboard_(new AppComboBox),
      stockMode_(new AppComboBox) {
    body()->addWidget(tile(QStringLiteral("volume_up"),
                           QStringLiteral("Sonido al agregar un artículo"),
                           QStringLiteral("Un bip al sumar un producto al pedido, y otro distinto "
                                          "si el código leído no existe. El cajero pasa el "
                                          "producto mirando al cliente, no a la pantalla."),
                           PosSettings::soundOn));
    // Has to come before fill(), which uses tone_ and toneRow_ without a null check; both are
    // created in here.
    body()->addWidget(toneRow());
    body()->addWidget(appComboInput(keyboard_, QStringLiteral("Teclado numérico en pantalla")));
    body()->addWidget(settingsHint(keyboardHint()));
    body()->addWidget(tile(QStringLiteral("add_shopping_cart"),
                           QStringLiteral("Abrir pedido nuevo después de cobrar"),
                           QStringLiteral("Al terminar una venta deja el carrito limpio y listo "
                                          "para la siguiente."),
                           PosSettings::autoNewOrder));
    body()->addWidget(tile(QStringLiteral("money_off"),
                           QStringLiteral("Permitir la venta sin pago"),
                           QStringLiteral("Deja cobrar dejando saldo pendiente. Ojo: sin cliente "
                                          "elegido no vas a poder cobrarle después."),
                           PosSettings::allowUnpaid, true));
    body()->addWidget(tile(QStringLiteral("view_sidebar"),
                           QStringLiteral("Mostrar el pedido en pantallas chicas"),
                           QStringLiteral("En monitores angostos deja visible el panel del pedido "
                                          "en vez del catálogo."),
                           PosSettings::compactOrder));
    body()->addWidget(new AppDivider);
    body()->addWidget(appComboInput(stockMode_, QStringLiteral("Vender sin existencia")));
    body()->addWidget(settingsHint(
        QStringLiteral("Qué pasa cuando se quiere vender más de lo que hay. El aviso sale al "
                       "agregar el producto y otra vez antes de cobrar, porque la existencia "
                       "puede cambiar mientras el pedido está abierto.\n«No dejar vender» deja la "
                       "existencia clavada, pero si el sistema viene atrás —falta registrar una "
                       "compra— el cajero no va a poder vender lo que tiene enfrente.")));
    body()->addWidget(new AppDivider);
    body()->addWidget(tile(QStringLiteral("visibility_off"),
                           QStringLiteral("Cierre de caja a ciegas"),
                           QStringLiteral("El cajero cuenta el efectivo sin ver cuánto debería "
                                          "haber: si ve el número antes de contar, el faltante "
                                          "nunca aparece. Vos seguís viendo todo, y las "
                                          "diferencias quedan sumadas por persona en la pantalla "
                                          "de Caja."),
                           PosSettings::blindClose));
    body()->addWidget(new AppDivider);
    body()->addWidget(tile(QStringLiteral("print"), QStringLiteral("Impresión automática"),
                           QStringLiteral("Imprime apenas se cobra, sin mostrar la vista previa "
                                          "del recibo."),
                           PosSettings::autoPrint));
    body()->addWidget(settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("No hay \"modo sin conexión\" porque no hace falta: Tavrin Rovizev trabaja "
                       "siempre contra la base de datos de este equipo. Si se va el internet, "
                       "seguís vendiendo igual. Tampoco hay \"servidor de impresión\": la app le "
                       "habla directo a la impresora, por Windows o por red (se elige en la "
                       "pestaña Impresora).")));

    // An index of -1 has no item data, so the mode becomes an empty string and "auto" is stored
    // instead.
    connect(keyboard_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString mode = keyboard_->itemData(index).toString();
        PosSettings::keyboardMode = mode.isEmpty() ? QStringLiteral("auto") : mode;
    });
    // Row 1 stores `StockMode::block`. An index of -1, meaning no selection, stores `warn`, which
    // also keeps at() from being called out of range.
    connect(stockMode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        PosSettings::stockMode = index < 0 ? StockMode::warn : stockModes().at(index).first;
    });
    fill();
}

// Makes a switch tied to one `PosSettings` variable. The callback and tiles_ both keep hold of
// `setting` itself, so it must outlive the card: a static member is fine, a local bool would
// dangle.
SettingsSwitchTile* PosCard::tile(const QString& icon, const QString& title,
                                  const QString& subtitle, bool& setting, bool warning) {
    auto* row = new SettingsSwitchTile(
        icon, title, subtitle, setting,
        [this, &setting](bool on) {
            setting = on;
            // toneRow_ is null until toneRow() has run, which is after the first tile is made.
            // Every tile repeats this update, harmlessly, since it depends on soundOn alone.
            if (toneRow_)
                toneRow_->setVisible(PosSettings::soundOn);
        },
        warning);
    // Without this entry fill() would not know the switch, and it would keep showing an old value
    // after a reload.
    tiles_.append({row, &setting});
    return row;
}

QWidget* PosCard::toneRow() {
    tone_ = new AppComboBox;
    // Reads the tone at the moment of the click, so the button plays the current choice and not
    // the one from when the card was built.
    QPushButton* test = appOutlinedButton(
        QStringLiteral("Probar"), [] { PosSound::play(PosSettings::soundTone); },
        QStringLiteral("play_arrow"));
    auto* row = new AppFieldsRow({appComboInput(tone_, QStringLiteral("Cuál bip")), test});
    row->keepNatural(test);
    toneRow_ = row;
    // `activated` fires only when the user picks an entry, even the one already selected. Picking
    // the current tone therefore plays it again, while fillChoices() can set the index without a
    // sound.
    connect(tone_, &QComboBox::activated, this, [this](int index) {
        const QString file = tone_->itemData(index).toString();
        PosSettings::soundTone = file.isEmpty() ? PosSettings::kDefaultTone : file;
        PosSound::play(PosSettings::soundTone);
    });
    return toneRow_;
}

// Brings the controls in line with `PosSettings`, for the first display and for later reloads.
void PosCard::fill() {
    for (const auto& [row, setting] : tiles_)
        row->setChecked(*setting);
    // Set directly from the value, so the row is right even when soundOn changed without a click
    // on its switch.
    toneRow_->setVisible(PosSettings::soundOn);
    fillChoices();
}

// Clears each box before adding its items, so a repeated call does not double them.
void PosCard::fillChoices() {
    // The blockers last until the function returns. Without them a stored keyboard mode of "no"
    // would be lost: adding the first item to the cleared box selects row 0, the handler stores
    // "auto", and findData() below then looks for "auto".
    const QSignalBlocker quietTone(tone_);
    const QSignalBlocker quietKeyboard(keyboard_);
    const QSignalBlocker quietStock(stockMode_);
    tone_->clear();
    for (const PosTone& tone : PosSound::tones())
        tone_->addItem(tone.label, tone.file);
    // A stored tone that is not offered shows as the first one but stays stored.
    tone_->setCurrentIndex(std::max(0, tone_->findData(PosSettings::soundTone)));
    keyboard_->clear();
    for (const auto& [mode, label] : keyboardModes())
        keyboard_->addItem(label, mode);
    // findData() gives -1 for an unknown mode and max() turns that into row 0. The box then shows
    // "auto" while the stored value stays untouched, because signals are blocked.
    keyboard_->setCurrentIndex(std::max(0, keyboard_->findData(PosSettings::keyboardMode)));
    stockMode_->clear();
    for (const auto& [mode, label] : stockModes())
        stockMode_->addItem(label);
    // These items carry no data, so the row is found by comparing modes: `block` selects row 1.
    // With no match the box stays on row 0, chosen when the first item was added.
    for (qsizetype i = 0; i < stockModes().size(); ++i) {
        if (stockModes().at(i).first == PosSettings::stockMode)
            stockMode_->setCurrentIndex(int(i));
    }
}
