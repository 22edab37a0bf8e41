#pragma once

#include <QString>

#include <functional>

class AppDb;
class QWidget;

// A change to one of the catalogue lists (categories, brands, units, variant
// attributes). It runs off the UI thread, since a rename rewrites every
// product that carries the name.
struct ListChange {
    std::function<void(AppDb&)> apply;
    // After the change, on the UI thread.
    std::function<void()> onDone;
    // The list already had the name (`CatalogueNameTaken`), with its sentence.
    // Without it that refusal is treated as any other failure.
    std::function<void(const QString& refusal)> onTaken = {};
    // Any other failure, with its sentence. Without it: the error toast
    // "No se pudo guardar: " and the sentence.
    std::function<void(const QString& sentence)> onFailed = {};
};

// Runs the change for `page`; nothing is called back once the page is gone.
void runListChange(QWidget* page, ListChange change);
