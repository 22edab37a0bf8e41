#pragma once

#include "ui/purchases/purchase_entry.h"

#include <QWidget>

#include <functional>

class AppNoticeBox;
class QPushButton;

// The foot of the purchase lines when some would sell thin (amber) or at a
// loss (red), with the button that raises their prices to the target.
class PurchaseMarginPanel : public QWidget {
    Q_OBJECT
public:
    PurchaseMarginPanel(const PurchaseEntry::MarginWarning& warning, std::function<void()> onRaise,
                        QWidget* parent = nullptr);

    AppNoticeBox* notice() const { return notice_; }
    // None without a target margin.
    QPushButton* raiseButton() const { return raise_; }

private:
    AppNoticeBox* notice_;
    QPushButton* raise_ = nullptr;
};
