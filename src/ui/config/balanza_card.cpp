/*
 * Edits how scale labels are read: a prefix, a mode and a divisor, placed in the area the base
 * card ties to its switch. The text fields come from the base card's helper, while the mode list
 * is wired by hand, writing to the draft on a choice and being set from it in fill.
 */
#include "ui/config/balanza_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

BalanzaCard::BalanzaCard(const SettingsDraft& d)
    : SwitchedSettingsCard(
          d, QStringLiteral("scale"), QStringLiteral("Balanza"),
          QStringLiteral("Lectura de códigos de la balanza."), &SettingsDraft::scaleEnabled,
          settingsInfoBox(QStringLiteral("info_outline"),
                          QStringLiteral("Permite registrar productos mediante códigos de "
                                         "balanza (EAN-13)."))),
      mode_(new QComboBox) {
    mode_->addItem(QStringLiteral("Peso (cantidad)"), QStringLiteral("weight"));
    mode_->addItem(QStringLiteral("Precio embebido"), QStringLiteral("price"));
    // Connected after the items are added, because the first addItem already moves the index from
    // -1 to 0 and would be announced as an edit.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
        const QString mode = mode_->currentData().toString();
        draft().scaleMode = mode.isEmpty() ? QStringLiteral("weight") : mode;
        announceEdit();
    });
    AppInput* divisor = field(draft().scaleDivisor, QStringLiteral("Divisor (ej. 1000)"));
    divisor->field()->setInputMethodHints(Qt::ImhDigitsOnly);
    whileOn()->addWidget(
        new AppFieldsRow({field(draft().scalePrefix, QStringLiteral("Prefijo (ej. 20)")),
                          appComboInput(mode_, QStringLiteral("Modo")), divisor}));
    fill();
}

void BalanzaCard::fill() {
    SwitchedSettingsCard::fill();
    // Showing the stored mode must not count as a user's edit, so the list is silenced until fill
    // returns. A stored "price" selects index 1; an unknown mode gives -1, which is raised to 0,
    // the weight mode.
    const QSignalBlocker quiet(mode_);
    mode_->setCurrentIndex(std::max(0, mode_->findData(draft().scaleMode)));
}
