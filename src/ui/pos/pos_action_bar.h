#pragma once

#include "ui/pos/pos_cart_actions.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>
#include <QWidget>

class SellingSession;
class QGridLayout;
class QHBoxLayout;
class QPushButton;

// The bar along the bottom of the selling page: hold, void, charge and the
// held orders in the middle, the on-screen keyboard at the left end and the
// fiscal-invoice toggle at the right end. On a phone the buttons show only
// their icons, with the label as tooltip. `refresh` draws the session again.
class PosActionBar : public QWidget {
    Q_OBJECT
public:
    PosActionBar(const SellingSession& session, PosCartActions actions, QWidget* parent = nullptr);

    void setPhone(bool phone);
    bool isPhone() const { return phone_; }
    void refresh();
    // Whether the on-screen keyboard is up, for its button.
    void setKeyboardShown(bool shown);

    // By its label without the count: "Teclado", "Retener", "Anular", "Cobrar" or "Pedidos".
    QPushButton* button(const QString& name) const;
    // "Factura · RTN", "Factura CAI" or "Sin valor fiscal"; hidden without SAR invoicing.
    QPushButton* fiscalButton() const { return fiscal_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct BarButton {
        QString name;
        QString icon;
        AppInk tint;
        bool filled;
        QPushButton* button;
    };

    QPushButton* addButton(const QString& name, const QString& icon, AppInk tint, bool filled,
                           const std::function<void()>& action);
    // Into the middle row on a phone, alone at the left end elsewhere.
    void placeKeyboard();
    void refreshButton(const BarButton& bar, const QString& label, bool enabled, bool active);
    void refreshFiscal();
    void run(const std::function<void()>& action);

    const SellingSession& session_;
    PosCartActions actions_;
    bool phone_ = false;
    bool keyboardShown_ = false;
    QGridLayout* grid_;
    QHBoxLayout* middle_;
    QList<BarButton> buttons_;
    QPushButton* keyboard_;
    QPushButton* fiscal_;
};
