#pragma once

#include "core/promotion.h"
#include "support/temp_company.h"

#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class AppDialog;
class AppModalOverlay;
class PromotionDialog;
class QAbstractButton;
class QLineEdit;
class QWidget;

// A temporary company with a window to open the promotion editor over, and
// the steps a user takes in it.
class PromotionEditorFixture {
public:
    PromotionEditorFixture();
    ~PromotionEditorFixture();
    PromotionEditorFixture(const PromotionEditorFixture&) = delete;
    PromotionEditorFixture& operator=(const PromotionEditorFixture&) = delete;

    qint64 addProduct(const QString& name, double price, double cost = 0,
                      const QString& category = QStringLiteral("General"));
    void addCategory(const QString& name);
    // Stored through the repository, as the page would have saved it.
    Promotion store(const Promotion::Fields& fields, const ComboSet& items = {});

    // Opens the editor over the window and runs `act` in it once what it
    // reads has arrived; the editor's answer.
    std::optional<bool> inEditor(const std::function<void(PromotionDialog&)>& act,
                                 const std::optional<Promotion>& existing = std::nullopt,
                                 int width = 1366, int height = 768);

    // Replaces the field's text, key by key ("" clears it).
    static void retype(QLineEdit* field, const QString& text);
    static void tap(QAbstractButton* button);
    // Taps the segment that reads `label` of the kind or scope choice.
    static void choose(PromotionDialog& editor, const QString& label);
    // Picks the time through the clock picker the button opens.
    static void pickHour(PromotionDialog& editor, bool start, const QTime& time);
    // Taps the main button and answers the preview ("Así queda") with its
    // main button, remembering what it said.
    void saveThroughPreview(PromotionDialog& editor);
    // Adds the product found by `terms` through "Agregar producto al combo".
    static void addToCombo(PromotionDialog& editor, const QString& terms);
    // Picks the product found by `terms` through the "Producto" button.
    static void pickProduct(PromotionDialog& editor, const QString& terms);

    QList<Promotion> stored() const;

    TempCompany company;
    QPointer<QWidget> host;
    // What the preview dialog showed, when one opened; empty otherwise.
    QString previewShown;
    int previewsOpened = 0;
};
