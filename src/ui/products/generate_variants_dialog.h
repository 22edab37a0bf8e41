#pragma once

#include "data/models/variant_attribute.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

class AppChip;
class AppLabel;

// The names of every combination of the marked values, the first attribute
// varying slowest, each value in the order it was marked (`marked` by
// attribute id). None when nothing is marked.
QStringList variantCombinations(const QList<VariantAttribute>& attributes,
                                const QMap<qint64, QStringList>& marked);

// Builds the names of many variants at once from the values of the variant
// catalogue: one chip per value, every combination of the marked ones.
class GenerateVariantsDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewNames = 6;

    // `attributes` as `VariantCatalogRepository::usable` gives them, not empty.
    GenerateVariantsDialog(QWidget* context, const QList<VariantAttribute>& attributes);

    // The combination names, or none when dismissed.
    static std::optional<QStringList> ask(QWidget* context,
                                          const QList<VariantAttribute>& attributes);

    // Per attribute, one chip per value, in catalogue order.
    const QList<QList<AppChip*>>& chips() const { return chips_; }
    AppLabel* preview() const { return preview_; }
    QStringList combinations() const;

private:
    void toggle(qint64 attributeId, const QString& value, AppChip* chip);
    void showCombinations();

    QList<VariantAttribute> attributes_;
    QMap<qint64, QStringList> marked_;
    QList<QList<AppChip*>> chips_;
    AppLabel* preview_;
};
