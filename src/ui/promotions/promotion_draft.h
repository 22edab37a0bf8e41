#pragma once

#include "core/promotion.h"
#include "core/typed_value.h"
#include "ui/promotions/promotion_combo_contents.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// What the promotion editor holds while it is open, without a widget: the
// texts as typed, the choices, the dates, days and hours, and the rule that
// turns them into the promotion to save. One value text serves every kind, so
// a number typed survives a change of kind.
class PromotionDraft {
public:
    // A new promotion: a percent on everything for every customer, always.
    PromotionDraft() = default;
    // The fields of `existing`; its product and its combo's contents are
    // read by the editor and set afterwards.
    explicit PromotionDraft(const Promotion& existing);

    const std::optional<Promotion>& existing() const { return existing_; }

    // A stored day "yyyy-MM-dd"; none when empty or not a day.
    static std::optional<QDate> parseDay(const QString& text);
    // A stored time "HH:mm" (a part that is no number counts as 0); none when
    // empty, not two parts at ":" or no time of day.
    static std::optional<QTime> parseTime(const QString& text);

    // Puts the day (1 Monday to 7 Sunday) in the set or takes it out.
    void toggleDay(int day);
    // A field of the editor whose text cannot be saved, and the sentence
    // said under it.
    enum class Field { name, value, pay };
    struct FieldRefusal {
        Field field;
        QString sentence;
    };
    // The first field that refuses what was typed; none when the draft may
    // go to the repository, which checks the rest.
    std::optional<FieldRefusal> refusal() const;
    // The rule the value field keeps for the chosen kind: a percentage, a
    // price above 0, or the number taken of a "lleva N paga M".
    TypedRule valueRule() const;
    // The number paid of a "lleva N paga M".
    static TypedRule payRule();

    // The promotion as it would be saved now. A combo applies to its own
    // products: whatever scope was chosen for another kind is left out.
    Promotion assembled() const;

    QString name;
    QString value;  // percent, offer price, N of "nxm" or price of the package
    QString pay;    // M of "nxm"
    QString kind = Promotion::kPercent;
    QString scope = Promotion::kScopeAll;
    QString category;  // kept as stored even when the list no longer has it
    std::optional<PickerProduct> product;
    int level = 0;  // 0: every customer
    QStringList categories;
    QStringList labels;  // the business's names of the four price levels
    PromotionComboContents combo;
    std::optional<QDate> startsOn;
    std::optional<QDate> endsOn;
    QSet<int> weekdays;
    std::optional<QTime> startsAt;
    std::optional<QTime> endsAt;

private:
    std::optional<Promotion> existing_;
};
