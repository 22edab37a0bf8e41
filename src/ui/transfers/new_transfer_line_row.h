#pragma once

#include "core/typed_value.h"
#include "data/models/transfer_line.h"
#include "ui/shared/layout/app_responsive_widget.h"

#include <functional>
#include <optional>
#include <variant>

class AppBox;
class AppLabel;
class AppRowAction;
class QGridLayout;
class QLineEdit;

// One product of the new transfer: its name, the stock here, the field where
// the quantity to send is typed and, once some is chosen, the button that
// takes it out again. On a phone the name takes a line of its own. A row is
// kept when a search lists other products and shows one of those.
class NewTransferLineRow : public AppResponsiveWidget {
    Q_OBJECT
public:
    static constexpr int kStockWidth = 110;
    static constexpr int kFieldWidth = 128;
    // A field left empty, or 0, sends none of the product.
    static inline const TypedRule kRule = TypedRule::quantity().optional().orZero();

    NewTransferLineRow(const TransferLine& line, std::function<void()> onQuantityChanged,
                       QWidget* parent = nullptr);

    // The line with the quantity chosen now.
    const TransferLine& line() const { return line_; }
    bool isChosen() const { return line_.qty > 0; }
    QLineEdit* quantityField() const { return quantity_; }
    AppRowAction* removeButton() const { return remove_; }

    // Shows another listed product, or the same one listed again by a newer
    // search: the line as read now, with the quantity chosen before (0 when
    // none) and what was typed for it. The field keeps that text while it
    // still says that quantity, else it shows the quantity (empty for 0).
    void showProduct(const TransferLine& fresh, double carried, const QString& typed);

    // Why what is typed cannot be sent, said under the field; none when it
    // can (an empty field sends nothing and is not refused).
    std::optional<QString> refusal() const { return refusal_; }
    AppLabel* refusalLabel() const { return refusalLabel_; }

    // What a typed quantity sends (a comma is the decimal point; empty sends
    // 0), or the sentence that refuses it: not a quantity the rule takes, or
    // more than the `stock` of `unit` here.
    static std::variant<double, QString> quantityOf(const QString& typed, double stock,
                                                    const QString& unit);

protected:
    void phoneChanged(bool phone) override;

private:
    void showLine();
    void takeTyped();
    void clear();
    void showChosen();

    TransferLine line_;
    std::function<void()> onQuantityChanged_;
    AppBox* box_;
    QGridLayout* grid_;
    AppLabel* name_;
    AppLabel* facts_;
    AppLabel* stock_;
    QLineEdit* quantity_;
    AppRowAction* remove_;
    AppLabel* refusalLabel_;
    std::optional<QString> refusal_;
};
