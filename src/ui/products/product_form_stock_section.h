#pragma once

#include "data/models/product_unit.h"
#include "data/models/serial.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class AppComboBox;
class AppLabel;
class ProductFormState;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// How the item is counted, on the product form's "Inventario" tab: its
// initial stock (a new product) or its stored stock behind a lock, its
// minimum stock and unit, its presentations and its serial numbers. The
// presentations and the numbers of a saved product are written at once by
// their own buttons; the rest goes into the form's state.
class ProductFormStockSection : public QWidget {
    Q_OBJECT
public:
    // `unitNames` are the units defined, in their order.
    ProductFormStockSection(ProductFormState& state, const QStringList& unitNames,
                            QWidget* parent = nullptr);

    QLineEdit* initialStockField() const { return initialStock_; }
    QLineEdit* minStockField() const { return minStock_; }
    AppComboBox* unitBox() const { return unit_; }
    AppLabel* lockedStockLabel() const { return lockedStock_; }
    QPushButton* addPresentationButton() const { return addPresentation_; }
    QPushButton* addSerialsButton() const { return addSerials_; }
    // The rows of the presentations and of the numbers.
    QWidget* presentationRows() const { return presentationRows_; }
    QWidget* serialRows() const { return serialRows_; }

    // Reread from the database (a saved product only) and shown again.
    void reloadPresentations();
    void reloadSerials();

protected:
    // The pack prices follow the price field of "General".
    void showEvent(QShowEvent* event) override;

private:
    bool tracksStock() const;
    std::optional<qint64> savedId() const;
    QWidget* buildCounts(const QStringList& unitNames);
    QWidget* buildLockedStock();
    QWidget* buildUnitField(const QStringList& unitNames);
    QWidget* buildPresentations();
    QWidget* buildSerials();
    QWidget* presentationRow(const ProductUnit& pack);
    QWidget* serialRow(const Serial& serial);
    void unitChosen(const QString& chosen);
    void showPresentations();
    void showSerials();
    void editPresentation(const std::optional<ProductUnit>& pack);
    void removePresentation(const ProductUnit& pack);
    void addSerials();
    void removeSerial(const Serial& serial);

    ProductFormState& state_;
    QLineEdit* initialStock_ = nullptr;
    QLineEdit* minStock_ = nullptr;
    AppComboBox* unit_ = nullptr;
    AppLabel* lockedStock_ = nullptr;
    AppLabel* presentationsNote_ = nullptr;
    QPushButton* addPresentation_ = nullptr;
    QWidget* presentationRows_ = nullptr;
    QVBoxLayout* presentationList_ = nullptr;
    QWidget* serialsBox_ = nullptr;
    AppLabel* serialsCount_ = nullptr;
    QPushButton* addSerials_ = nullptr;
    QWidget* serialRows_ = nullptr;
    QVBoxLayout* serialList_ = nullptr;
    AppLabel* serialsMore_ = nullptr;
};
