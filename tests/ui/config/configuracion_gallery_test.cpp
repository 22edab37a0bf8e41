/*
 * Takes pictures of the settings page for a gallery and checks at each size and theme that the
 * layout fits. Each round builds a new page, turns the SAR switch on, takes its shots and closes
 * all windows, so nothing carries over to the next size. Dialogs are shot from a handler that has
 * to be in place before the action that opens them.
 */
#include "config_fixture.h"
#include "support/layout_check.h"

#include "data/settings/business_kind.h"
#include "support/ui_helpers.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/rubro_card.h"
#include "ui/config/sar_card.h"
#include "ui/config/settings_card.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_switch_row.h"

#include <QTest>

namespace {

using Gallery = ConfigFixture;

// The string becomes part of the image's file name, so two sections with the same one would
// overwrite each other's shots.
const QList<QPair<SettingsSection, QString>>& sections() {
    static const QList<QPair<SettingsSection, QString>> list = {
        {SettingsSection::general, QStringLiteral("general")},
        {SettingsSection::datos, QStringLiteral("datos")},
        {SettingsSection::rubro, QStringLiteral("rubro")},
        {SettingsSection::precios, QStringLiteral("precios")},
        {SettingsSection::productos, QStringLiteral("productos")},
        {SettingsSection::fidelidad, QStringLiteral("fidelidad")},
        {SettingsSection::sar, QStringLiteral("sar")},
        {SettingsSection::facturas, QStringLiteral("facturas")},
        {SettingsSection::puntoDeVenta, QStringLiteral("pos")},
        {SettingsSection::seguridad, QStringLiteral("seguridad")},
        {SettingsSection::copias, QStringLiteral("copias")},
    };
    return list;
}

}  // namespace

// Every section at each gallery size and theme, shot whole as well: the
// scrolling content below the fold must fit as much as what shows first.
TEST_F(Gallery, EverySection) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        page_->findChild<SarCard*>()->sarSwitch()->setChecked(true);
        for (const auto& [section, name] : sections()) {
            page_->showSection(section);
            settleLayouts();
            const QString file = galleryDir() + QStringLiteral("/config-%1-").arg(name);
            expectFitsAndSave(host_, file + suffix);
            // Two levels above a card is the widget shot as the whole content; nesting the cards
            // differently means changing this climb.
            QWidget* content = page_->visibleCards().first()->parentWidget()->parentWidget();
            expectFitsAndSave(content, file + QStringLiteral("all-") + suffix);
        }
        closeAllWindows();
    });
}

// The SAR gaps dialog and the kind's confirmation, at each gallery size and theme.
TEST_F(Gallery, Dialogs) {
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        page_->findChild<SarCard*>()->sarSwitch()->setChecked(true);
        // Only sets the handler; the dialog opens later, from save() or choose(). The inner lambda
        // copies `name` and `suffix` because it runs after shoot() has returned.
        const auto shoot = [&](const QString& name) {
            whenDialogOpens([=](AppModalOverlay* dialog) {
                QTest::qWait(100);
                settleLayouts();
                expectFitsAndSave(dialog,
                                  galleryDir() + QStringLiteral("/config-%1-").arg(name) + suffix);
                // Closing the dialog leaves the page free for the next one.
                dialog->reject();
            });
        };
        shoot(QStringLiteral("dialog-sar"));
        // SAR is on with its fields still empty, so saving opens the list of gaps.
        page_->save();
        page_->showSection(SettingsSection::rubro);
        shoot(QStringLiteral("dialog-rubro"));
        page_->findChild<RubroCard*>()->choose(BusinessKind::byKey(QStringLiteral("celulares")));
        closeAllWindows();
    });
}
