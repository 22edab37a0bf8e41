#pragma once

#include "data/models/repair.h"
#include "ui/shared/layout/app_box.h"

#include <QString>

#include <functional>
#include <optional>

class QPushButton;

// "Qué sigue": the buttons that move an open repair on, top to bottom in the
// order a technician meets them.
class RepairNextStepsCard : public AppBox {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> diagnose;
        std::function<void(const QString& status)> advance;
        std::function<void()> notify;
        std::function<void()> reprint;
        std::function<void()> deliver;
        std::function<void(const QString& status)> close;
    };

    // `canNotify`: the customer's phone takes WhatsApp.
    RepairNextStepsCard(const Repair& repair, bool canNotify, const Actions& actions,
                        QWidget* parent = nullptr);

    // "received" and "diagnosed" go to "repairing", "repairing" to "ready";
    // none from "ready" or any other status.
    static std::optional<QString> nextStatus(const QString& status);

    QPushButton* diagnoseButton() const { return diagnose_; }
    // Null when the status has no next step.
    QPushButton* advanceButton() const { return advance_; }
    // Null unless the repair is ready and the phone takes WhatsApp.
    QPushButton* notifyButton() const { return notify_; }
    QPushButton* reprintButton() const { return reprint_; }
    QPushButton* deliverButton() const { return deliver_; }
    QPushButton* unrepairedButton() const { return unrepaired_; }
    QPushButton* unclaimedButton() const { return unclaimed_; }

private:
    QPushButton* diagnose_ = nullptr;
    QPushButton* advance_ = nullptr;
    QPushButton* notify_ = nullptr;
    QPushButton* reprint_ = nullptr;
    QPushButton* deliver_ = nullptr;
    QPushButton* unrepaired_ = nullptr;
    QPushButton* unclaimed_ = nullptr;
};
