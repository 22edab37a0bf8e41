#pragma once

#include "data/models/return_item.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/ventas/return_draft.h"

#include <QList>

#include <optional>

class AppLabel;
class QComboBox;
class QLineEdit;

// What the user asked to give back.
struct ReturnRequest {
    QList<ReturnItem> items;
    QString reason;  // trimmed, may be empty
    QString refundMethod;
};

// "Devolver productos": one quantity field per sale line still returnable,
// where the refund comes from and why; or "Ya se devolvió todo".
class ReturnDialog : public AppDialog {
    Q_OBJECT
public:
    static inline const QStringList kRefundMethods = {
        QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("Transferencia"),
        QStringLiteral("Nota de crédito")};

    ReturnDialog(QWidget* context, const Sale& sale, const QList<SaleItem>& items,
                 const QMap<QString, double>& returnedByCode);

    static std::optional<ReturnRequest> ask(QWidget* context, const Sale& sale,
                                            const QList<SaleItem>& items,
                                            const QMap<QString, double>& returnedByCode);

    const ReturnDraft& draft() const { return draft_; }
    // One per offered line, in order.
    const QList<QLineEdit*>& quantityFields() const { return fields_; }
    QComboBox* refundMethod() const { return method_; }
    QLineEdit* reason() const { return reason_; }
    ReturnRequest request() const;

private:
    ReturnDialog(QWidget* context, const Sale& sale, const ReturnDraft& draft);

    QWidget* lineTile(qsizetype line);
    // The method and the reason side by side, or one under the other.
    QWidget* refundRow(bool stacked);
    QWidget* totalBand();
    void refresh();

    ReturnDraft draft_;
    QList<QLineEdit*> fields_;
    QComboBox* method_ = nullptr;
    QLineEdit* reason_ = nullptr;
    AppLabel* total_ = nullptr;
};
