#pragma once

#include "data/models/purchase_order.h"
#include "data/models/purchase_order_item.h"
#include "ui/shared/pages/document_editor.h"

#include <QList>

#include <functional>
#include <optional>

struct PickerProduct;

// The order being put together: its supplier and expected date, its lines at
// cost and its total, and the save. A successful save empties it whole.
class PurchaseOrderEditor : public DocumentEditor {
    Q_OBJECT
public:
    // `onSaved` hears each saved order, after the editor has been emptied.
    PurchaseOrderEditor(int gap, std::function<void(const PurchaseOrder&)> onSaved,
                        QWidget* parent = nullptr);

    // Each row at the cost the picker gave it.
    void appendPicked(const QList<PickedRow>& rows, const Shown& shown) override;
    // Appends a line per picked product, as the picker returns them.
    void appendItems(const QList<PurchaseOrderItem>& items);

    QList<PurchaseOrderItem> items() const;

protected:
    void write() override;

private:
    std::function<void(const PurchaseOrder&)> onSaved_;
};
