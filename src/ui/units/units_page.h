#pragma once

#include "data/models/unit.h"
#include "ui/shared/pages/counted_list_page.h"
#include "ui/units/unit_list_row.h"

#include <QList>

#include <optional>

class AppLabel;
class AppSearchField;
class UnitRepository;
template <typename T>
class AppDataList;

// The module "Unidades": the units of measure, their ticket abbreviations
// and how many products use each one.
class UnitsPage : public CountedListPage<Unit, UnitRepository> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Unidades");

    explicit UnitsPage(QWidget* parent = nullptr);

    // Creates a unit, or edits `existing`, through the unit dialog.
    void edit(const std::optional<Unit>& existing);
    // Deletes a unit no product uses, after asking.
    void remove(const Unit& unit);

    qint64 usageOf(const QString& name) const { return countOf(name); }

    AppDataList<UnitListRow>* list() const { return list_; }
    AppSearchField* search() const { return search_; }
    AppLabel* footer() const { return footer_; }
    QWidget* noUnits() const { return noUnits_; }

private:
    QWidget* buildContent();
    void buildList();
    // Lists the units the search text finds.
    void showLoaded() override;

    AppSearchField* search_ = nullptr;
    AppDataList<UnitListRow>* list_ = nullptr;
    AppLabel* footer_ = nullptr;
    QWidget* noUnits_ = nullptr;
};
