#pragma once

#include "data/models/variant_attribute.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppCardGrid;
class AppDb;
class AppPrimaryButton;
class DatabaseTaskLine;
class FirstLoadSwitch;
class ModuleRefresh;
class QVBoxLayout;
class VariantAttributeCard;

// The module "Variantes": the attributes (size, colour, flavour) and their
// values that the product form offers for variants.
class VariantsPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Variantes");

    // What one load reads: every attribute with its values.
    using Loaded = QList<VariantAttribute>;

    explicit VariantsPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);

    // Reads the whole catalogue off the UI thread; the newest read wins.
    void load();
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

    bool loading() const;
    // Whether no read is still out.
    bool settled() const;
    const QList<VariantAttribute>& attributes() const { return attributes_; }
    AppCardGrid* tiles() const { return tiles_; }
    AppPrimaryButton* newAttributeButton() const { return newButton_; }
    FirstLoadSwitch* firstLoad() const { return firstLoad_; }
    QWidget* emptyCard() const { return emptyCard_; }
    // The card of the attribute named `name`, or null.
    VariantAttributeCard* cardOf(const QString& name) const;

private:
    void take(Loaded loaded);
    void rebuildTiles();
    void rebuildCards();
    QWidget* emptyStateCard();
    // Runs `change` and, once done, reloads and shows `done`; a taken name
    // shows the repository's sentence.
    void save(std::function<void(AppDb&)> change, const QString& done);
    void confirmedDeleteValue(VariantValue value);

    QList<VariantAttribute> attributes_;

    DatabaseTaskLine* loads_;
    ModuleRefresh* refresh_ = nullptr;
    AppPrimaryButton* newButton_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    FirstLoadSwitch* firstLoad_ = nullptr;
    QWidget* emptyCard_ = nullptr;
    QVBoxLayout* cardsColumn_ = nullptr;
    QList<VariantAttributeCard*> cards_;
};
