#pragma once

#include "ui/shared/layout/app_box.h"

class AppLabel;
class QLabel;
class QPushButton;

// A product's code as the shop will see it printed: bars in the symbology
// the code calls for, a QR code and the button that prints its shelf label.
// A code the bars cannot carry says so instead of drawing them.
class ProductCodePreview : public AppBox {
    Q_OBJECT
public:
    explicit ProductCodePreview(QWidget* parent = nullptr);

    void setCode(const QString& code);

    QLabel* bars() const { return bars_; }
    QLabel* qr() const { return qr_; }
    AppLabel* refusal() const { return refusal_; }
    QPushButton* labelButton() const { return label_; }

Q_SIGNALS:
    void labelRequested();

private:
    QLabel* bars_;
    AppLabel* refusal_;
    QLabel* qr_;
    QPushButton* label_;
};
