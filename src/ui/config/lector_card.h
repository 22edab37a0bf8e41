#pragma once

#include "data/models/product.h"
#include "scale/scale_scan.h"
#include "ui/config/settings_card.h"

#include <optional>

class QLineEdit;
class QVBoxLayout;

// "Lector de códigos": whatever the reader types is decoded with the scale
// setup as it stands in the draft, looked up as a product code and explained.
class LectorCard : public SettingsCard {
    Q_OBJECT
public:
    explicit LectorCard(const SettingsDraft& draft);

    QLineEdit* input() const { return input_; }
    void testScanner(const QString& typed);

    void draftChanged() override;

private:
    struct Lectura {
        QString text;
        std::optional<ScaleScan> label;
        QString code;
        std::optional<Product> product;
    };

    QWidget* resultado() const;
    QString plata(double amount) const;
    void showResult();

    QLineEdit* input_;
    QVBoxLayout* result_;
    std::optional<Lectura> last_;
};
