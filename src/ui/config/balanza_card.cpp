#include "ui/config/balanza_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

BalanzaCard::BalanzaCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("scale"), QStringLiteral("Balanza"),
                   QStringLiteral("Lectura de códigos de la balanza."), new AppSwitch),
      switch_(findChild<AppSwitch*>()),
      mode_(new QComboBox) {
    mode_->addItem(QStringLiteral("Peso (cantidad)"), QStringLiteral("weight"));
    mode_->addItem(QStringLiteral("Precio embebido"), QStringLiteral("price"));
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        draft().scaleEnabled = on;
        fill();
        announceEdit();
    });
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
        const QString mode = mode_->currentData().toString();
        draft().scaleMode = mode.isEmpty() ? QStringLiteral("weight") : mode;
        announceEdit();
    });
    AppInput* divisor = field(draft().scaleDivisor, QStringLiteral("Divisor (ej. 1000)"));
    divisor->field()->setInputMethodHints(Qt::ImhDigitsOnly);
    fields_ = new AppFieldsRow({field(draft().scalePrefix, QStringLiteral("Prefijo (ej. 20)")),
                                appComboInput(mode_, QStringLiteral("Modo")), divisor});
    body()->addWidget(fields_);
    off_ = settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("Permite registrar productos mediante códigos de balanza (EAN-13)."));
    body()->addWidget(off_);
    fill();
}

void BalanzaCard::fill() {
    {
        const QSignalBlocker quiet(switch_);
        switch_->setChecked(draft().scaleEnabled);
    }
    {
        const QSignalBlocker quiet(mode_);
        mode_->setCurrentIndex(std::max(0, mode_->findData(draft().scaleMode)));
    }
    fields_->setVisible(draft().scaleEnabled);
    off_->setVisible(!draft().scaleEnabled);
}
