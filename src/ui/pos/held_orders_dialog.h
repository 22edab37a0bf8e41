#pragma once

#include "data/models/held_order.h"
#include "selling/selling_prompts.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class AppRowAction;
class AppTappable;

// "Pedidos abiertos": every order parked without payment, oldest first, with
// its age (amber once it is late). A tap brings the order back; the row's
// bin voids it after asking.
class HeldOrdersDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr qint64 kLateAfterMinutes = 45;

    explicit HeldOrdersDialog(QWidget* context, const QList<HeldOrder>& orders);

    static std::optional<SellingPrompts::HeldOrderChoice> pick(QWidget* context,
                                                               const QList<HeldOrder>& orders);

    // "59 min" below the hour, then whole hours: "1 h", "2 h".
    static QString ageText(qint64 minutes);
    static bool isLate(qint64 minutes) { return minutes > kLateAfterMinutes; }
    // "3 líneas  ·  hace 12 min  ·  Ana".
    static QString detailOf(const HeldOrder& order, qint64 minutes);
    // "2 pedidos sin cobrar · L 150.00 en la calle".
    static QString subtitleOf(const QList<HeldOrder>& orders);

    const QList<AppTappable*>& rows() const { return rows_; }
    const QList<AppRowAction*>& deleteActions() const { return deletes_; }

private:
    QWidget* row(const HeldOrder& order, qsizetype index);
    void askToRemove(qsizetype index);

    QList<HeldOrder> orders_;
    QList<AppTappable*> rows_;
    QList<AppRowAction*> deletes_;
    SellingPrompts::HeldOrderChoice::Kind kind_ = SellingPrompts::HeldOrderChoice::Kind::resume;
};
