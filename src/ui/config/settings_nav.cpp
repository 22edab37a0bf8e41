/*
 * Builds the side list once, from a fixed table cut down to the sections the caller passes, and
 * afterwards changes only its look. The constructor puts titles, rules and items in one scrolled
 * column and keeps pointers to them, which `setCompact` and `setSelected` then walk. A click emits
 * `chosen` and leaves the highlight alone; that moves when `setSelected` is called.
 */
#include "ui/config/settings_nav.h"

#include "ui/config/settings_nav_item.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QVBoxLayout>

namespace {

struct NavEntry {
    QString label;
    QString icon;
    SettingsSection section;
};

struct NavGroup {
    QString title;
    QList<NavEntry> entries;
};

// Built on the first call and then shared. The order of this table, not that of `shown`, is the
// order on screen.
const QList<NavGroup>& groups() {
    using S = SettingsSection;
    static const QList<NavGroup> list = {
        {QStringLiteral("Vista general"),
         {{QStringLiteral("General"), QStringLiteral("tune"), S::general}}},
        {QStringLiteral("Tu negocio"),
         {{QStringLiteral("Datos del negocio"), QStringLiteral("storefront"), S::datos},
          {QStringLiteral("Rubro y módulos"), QStringLiteral("widgets"), S::rubro},
          {QStringLiteral("Precios de venta"), QStringLiteral("sell"), S::precios},
          {QStringLiteral("Productos"), QStringLiteral("inventory_2"), S::productos},
          {QStringLiteral("Fidelidad"), QStringLiteral("favorite_border"), S::fidelidad}}},
        {QStringLiteral("Facturación"),
         {{QStringLiteral("Facturación SAR"), QStringLiteral("receipt_long"), S::sar},
          {QStringLiteral("Facturas impresas"), QStringLiteral("description"), S::facturas}}},
        {QStringLiteral("Venta"),
         {{QStringLiteral("Punto de venta"), QStringLiteral("point_of_sale"), S::puntoDeVenta}}},
        {QStringLiteral("Equipos"),
         {{QStringLiteral("Dispositivos"), QStringLiteral("cable"), S::dispositivos},
          {QStringLiteral("Varias cajas"), QStringLiteral("lan"), S::cajas}}},
        {QStringLiteral("Seguridad y datos"),
         {{QStringLiteral("Seguridad"), QStringLiteral("lock_outline"), S::seguridad},
          {QStringLiteral("Copias de seguridad"), QStringLiteral("backup"), S::copias}}},
        {QStringLiteral("Sistema"),
         {{QStringLiteral("Acerca de"), QStringLiteral("info_outline"), S::acercaDe}}},
    };
    return list;
}

}  // namespace

SettingsNav::SettingsNav(const QList<SettingsSection>& shown, QWidget* parent) : QWidget(parent) {
    auto* list = new QWidget;
    column_ = new QVBoxLayout(list);
    QVBoxLayout* column = column_;
    column->setSpacing(2);
    for (const NavGroup& group : groups()) {
        QList<NavEntry> entries;
        for (const NavEntry& entry : group.entries) {
            if (shown.contains(entry.section))
                entries.append(entry);
        }
        // Without this, a group whose sections are all left out would still add its title and
        // rule.
        if (entries.isEmpty())
            continue;
        auto* title = new AppLabel(group.title.toUpper(), {11, 700, AppColorRole::muted});
        title->setContentsMargins(12, 12, 0, 4);
        titles_.append(title);
        column->addWidget(title);
        // The group gets both a title and a rule; `setCompact` shows one and hides the other, so
        // switching rebuilds nothing.
        auto* rule = new QWidget;
        auto* ruleLine = new QVBoxLayout(rule);
        ruleLine->setContentsMargins(12, 8, 12, 8);
        ruleLine->addWidget(new AppDivider);
        rules_.append(rule);
        column->addWidget(rule);
        for (const NavEntry& entry : entries) {
            auto* item = new SettingsNavItem(entry.icon, entry.label);
            // The section is copied into the lambda, since `entry` refers to a list that ends with
            // this pass of the loop.
            connect(item, &QAbstractButton::clicked, this,
                    [this, section = entry.section] { Q_EMIT chosen(section); });
            entries_.append({entry.section, item});
            column->addWidget(item);
        }
    }
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppScroller(list, Qt::Vertical));
    // Comes last because it walks the lists filled above. The titles and rules have a parent by
    // now, so showing them does not open them as separate windows.
    setCompact(false);
}

void SettingsNav::setSelected(SettingsSection section) {
    // Visiting all items also clears the earlier highlight; a section without an entry leaves none
    // selected.
    for (const Entry& entry : entries_)
        entry.item->setSelected(entry.section == section);
}

void SettingsNav::setCompact(bool compact) {
    compact_ = compact;
    setFixedWidth(compact ? kCompactWidth : kFullWidth);
    // The icons keep clear of the scroll bar of a short window.
    const int side = compact ? 3 : 8;
    // Full: 228 less 8 on both sides leaves 212. Compact: 60 less 3 on both sides leaves 54, above
    // the 44 an item asks for.
    column_->setContentsMargins(side, 14, side, 14);
    for (AppLabel* title : titles_)
        title->setVisible(!compact);
    for (QWidget* rule : rules_)
        rule->setVisible(compact);
    for (const Entry& entry : entries_)
        entry.item->setCompact(compact);
}

// Null when the section was not in `shown`, so callers must check the result.
SettingsNavItem* SettingsNav::itemFor(SettingsSection section) const {
    for (const Entry& entry : entries_) {
        if (entry.section == section)
            return entry.item;
    }
    return nullptr;
}
