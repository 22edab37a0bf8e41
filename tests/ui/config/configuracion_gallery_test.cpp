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

// Every section, light and dark, on a laptop and 560 wide, shot whole: the
// host is as tall as the content so nothing hides below the fold.
TEST_F(Gallery, EverySection) {
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const int width : {1366, 560}) {
            showPage(width, 768);
            page_->findChild<SarCard*>()->sarSwitch()->setChecked(true);
            for (const auto& [section, name] : sections()) {
                page_->showSection(section);
                settleLayouts();
                const QString file = QStringLiteral("config-%1-%2").arg(name).arg(width);
                expectFitsAndSave(host_, galleryPath(file, dark));
                // The whole scrolling content, below the fold too.
                QWidget* content = page_->visibleCards().first()->parentWidget()->parentWidget();
                expectFitsAndSave(content, galleryPath(file + QStringLiteral("-all"), dark));
            }
            closeAllWindows();
        }
    }
    applyKitTheme(false);
}

// The SAR gaps dialog and the kind's confirmation, light and dark, both widths.
TEST_F(Gallery, Dialogs) {
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const int width : {1366, 560}) {
            showPage(width, 768);
            page_->findChild<SarCard*>()->sarSwitch()->setChecked(true);
            const auto shoot = [&](const QString& name) {
                whenDialogOpens([=](AppModalOverlay* dialog) {
                    QTest::qWait(100);
                    settleLayouts();
                    expectFitsAndSave(
                        dialog,
                        galleryPath(QStringLiteral("config-%1-%2").arg(name).arg(width), dark));
                    dialog->reject();
                });
            };
            shoot(QStringLiteral("dialog-sar"));
            page_->save();
            page_->showSection(SettingsSection::rubro);
            shoot(QStringLiteral("dialog-rubro"));
            page_->findChild<RubroCard*>()->choose(
                BusinessKind::byKey(QStringLiteral("celulares")));
            closeAllWindows();
        }
    }
    applyKitTheme(false);
}
