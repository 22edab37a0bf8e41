#pragma once

#include "data/catalogue/recipe_repository.h"

#include <QList>
#include "ui/reports/report_view.h"

// The tab of what left the store room through the recipes and combos sold
// in the period, worded after the kind of business: ingredients for dishes,
// components for everything else.
class ReportIngredientsView : public ReportView {
    Q_OBJECT
public:
    explicit ReportIngredientsView(const QList<IngredientUsage>& rows, QWidget* parent = nullptr);

    // "Ingredientes" or "Componentes".
    static QString pluralWord();
    // "Ingrediente" or "Componente".
    static QString singularWord();
    // The view's title, also the label of its tab: "Consumo de ingredientes".
    static QString title();

private:
    static bool dishes();
};
