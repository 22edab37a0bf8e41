#pragma once

#include "ui/shared/layout/app_notice_box.h"

#include <functional>

// The notice of sales declared at an ISV rate of 0, with the button that
// opens the settings where the rate is set.
class IsvRateNoticeBox : public AppNoticeBox {
    Q_OBJECT
public:
    explicit IsvRateNoticeBox(const std::function<void()>& openSettings, QWidget* parent = nullptr);
};
