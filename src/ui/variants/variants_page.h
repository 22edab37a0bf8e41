#pragma once

#include "data/models/variant_attribute.h"
#include "ui/shared/pages/loaded_list_page.h"

#include <QList>

#include <functional>
#include <optional>

class QVBoxLayout;
class VariantAttributeCard;

// The module "Variantes": the attributes (size, colour, flavour) and their
// values that the product form offers for variants; each load reads every
// attribute with its values.
class VariantsPage : public LoadedListPage<QList<VariantAttribute>> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Variantes");

    explicit VariantsPage(QWidget* parent = nullptr);

    // The actions take their attribute or value by value: a reload while one
    // of their dialogs is open replaces the card that asked.
    void newAttribute();
    void addValue(VariantAttribute attribute);
    void renameAttribute(VariantAttribute attribute);
    // With all its values, even those variants use: variants keep their names.
    void deleteAttribute(VariantAttribute attribute);
    void renameValue(VariantValue value);
    // Only while no product variant is named with it.
    void deleteValue(VariantValue value);

    const QList<VariantAttribute>& attributes() const { return loaded(); }
    AppPrimaryButton* newAttributeButton() const { return addButton(); }
    QWidget* emptyCard() const { return emptyCard_; }
    // The card of the attribute named `name`, or null.
    VariantAttributeCard* cardOf(const QString& name) const;

private:
    void showLoaded() override;
    void rebuildTiles();
    void rebuildCards();
    QWidget* emptyStateCard();
    // Runs `change` and, once done, reloads and shows `done`; a taken name
    // shows the repository's sentence.
    void save(std::function<void(AppDb&)> change, const QString& done);
    void confirmedDeleteValue(VariantValue value);
    // The one-field dialog of the page: Enter does not save, only "Guardar".
    std::optional<QString> askText(const QString& title, const QString& subtitle,
                                   const QString& label, const QString& hint,
                                   const QString& initial = {});

    QWidget* emptyCard_ = nullptr;
    QVBoxLayout* cardsColumn_ = nullptr;
    QList<VariantAttributeCard*> cards_;
};
