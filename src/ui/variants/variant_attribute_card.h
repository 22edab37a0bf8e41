#pragma once

#include "data/models/variant_attribute.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

#include <functional>

class VariantValueChip;

// What the card of an attribute does when its actions are tapped.
struct VariantCardActions {
    std::function<void()> addValue;
    std::function<void()> rename;
    std::function<void()> remove;
    std::function<void(const VariantValue&)> renameValue;
    std::function<void(const VariantValue&)> deleteValue;
};

// The card of one variant attribute: its name, how many values it has, its
// actions and one chip per value, wrapping.
class VariantAttributeCard : public AppBox {
    Q_OBJECT
public:
    VariantAttributeCard(const VariantAttribute& attribute, const VariantCardActions& actions,
                         QWidget* parent = nullptr);

    const VariantAttribute& attribute() const { return attribute_; }
    const QList<VariantValueChip*>& chips() const { return chips_; }

    // "1 valor", "6 valores" or "Sin valores todavía".
    static QString valueCountText(qsizetype values);

private:
    QWidget* heading(const VariantCardActions& actions);
    QWidget* valuesArea(const VariantCardActions& actions);

    VariantAttribute attribute_;
    QList<VariantValueChip*> chips_;
};
