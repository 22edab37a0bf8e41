/*
 * Builds a warning box with a fixed sentence and a button that runs the caller's function.
 */
#include "ui/shared/feedback/isv_rate_notice_box.h"

#include "data/reports/isv_rate_notice.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>

IsvRateNoticeBox::IsvRateNoticeBox(const std::function<void()>& openSettings, QWidget* parent)
    : AppNoticeBox(QStringLiteral("info"), QString(), IsvRateNotice::sentence(),
                   AppColorRole::warning, parent) {
    setObjectName(QStringLiteral("isvRateNotice"));
    textLabel()->setObjectName(QStringLiteral("isvRateNoticeText"));
    QPushButton* open = appTextButton(QStringLiteral("Ir a Config"), QStringLiteral("settings"));
    open->setObjectName(QStringLiteral("isvRateSettings"));
    // The function is captured by copy, since the click comes long after the constructor's
    // reference is gone. An empty one makes the button do nothing.
    connect(open, &QPushButton::clicked, this, [openSettings] {
        if (openSettings)
            openSettings();
    });
    addButton(open);
}
