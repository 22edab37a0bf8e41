/*
 * Rolls the mouse wheel over the controls of every listed settings section and checks that the
 * page scrolls while the values stay put. One helper reads a control's value as text and another
 * finds the scroll area that holds it; the test compares value and scroll position before and
 * after the roll. Two counters make sure that the loop really met controls and pages that scroll.
 */
#include "config_fixture.h"

#include "data/settings/pos_settings.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/settings_section.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using SettingsWheelTest = ConfigFixture;

// What a control shows, whatever its kind; empty for a widget that holds no value.
QString valueOf(const QWidget* widget) {
    // The null string returned at the end means "no value", and the test skips such widgets.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    // A scroll bar is a QAbstractSlider too, but it is meant to move with the wheel, so it is left
    // out.
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget);
        slider && !qobject_cast<const QScrollBar*>(widget))
        return QString::number(slider->value());
    if (const auto* toggle = qobject_cast<const AppSwitch*>(widget))
        return toggle->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    return {};
}

// Walks up the parents to the nearest scroll area whose content holds the widget. Parts of the
// area outside its content, such as its own scroll bars, do not count.
QScrollArea* scrollAreaAround(QWidget* widget) {
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(above);
            area && area->widget()->isAncestorOf(widget))
            return area;
    return nullptr;
}

// The text serves only to name the section in a failure. A new section has to be added here by
// hand to be covered.
const QList<std::pair<SettingsSection, const char*>> kSections = {
    {SettingsSection::general, "General"},
    {SettingsSection::datos, "Datos del negocio"},
    {SettingsSection::rubro, "Rubro y módulos"},
    {SettingsSection::precios, "Precios de venta"},
    {SettingsSection::productos, "Productos"},
    {SettingsSection::fidelidad, "Fidelidad"},
    {SettingsSection::sar, "Facturación SAR"},
    {SettingsSection::facturas, "Facturas impresas"},
    {SettingsSection::puntoDeVenta, "Punto de venta"},
    {SettingsSection::cajas, "Cajas"},
    {SettingsSection::dispositivos, "Dispositivos"},
    {SettingsSection::copias, "Copias"},
    {SettingsSection::seguridad, "Seguridad"},
    {SettingsSection::acercaDe, "Acerca de"},
};

}  // namespace

// Rolling the wheel down a settings page over its drop-downs, switches and
// the like scrolls the page and leaves every value as it was.
TEST_F(SettingsWheelTest, TheWheelOverAControlScrollsThePageAndChangesNothing) {
    // The low window makes pages taller than the view, so there is something to scroll.
    showPage(1366, 560);
    const StockMode stockModeBefore = PosSettings::stockMode;
    int rolledOver = 0;
    int scrolled = 0;
    for (const auto& [section, name] : kSections) {
        SCOPED_TRACE(name);
        page_->showSection(section);
        settleLayouts();
        for (QWidget* control : page_->findChildren<QWidget*>()) {
            const QString before = valueOf(control);
            QScrollArea* area = scrollAreaAround(control);
            // findChildren also returns controls of sections that are not on screen, hence the
            // check for visibility.
            if (before.isNull() || !control->isVisible() || !area)
                continue;
            SCOPED_TRACE(control->metaObject()->className());
            // The control is tried without focus, as when the pointer merely passes over it while
            // the page scrolls.
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            area->ensureWidgetVisible(control);
            QScrollBar* bar = area->verticalScrollBar();
            // At the bottom the page cannot go further down, so the wheel is rolled up instead: a
            // bar at 300 of 300 rolls up, one at 120 of 300 rolls down. Both values are read after
            // ensureWidgetVisible(), which may itself move the bar.
            const bool up = bar->value() == bar->maximum();
            const int position = bar->value();
            rollWheelOver(control, up);
            ++rolledOver;
            EXPECT_EQ(valueOf(control).toStdString(), before.toStdString());
            // A page that fits the view has a maximum of 0 and cannot move, so only its values are
            // checked.
            if (bar->maximum() > 0) {
                EXPECT_NE(bar->value(), position) << "the page did not scroll";
                ++scrolled;
            }
        }
    }
    EXPECT_EQ(PosSettings::stockMode, stockModeBefore);
    // Without these checks the test would pass even if no control had been found.
    EXPECT_GT(rolledOver, 10);
    EXPECT_GT(scrolled, 0);
}
