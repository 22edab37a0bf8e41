#pragma once

#include "data/models/detailed_sale.h"
#include "data/models/sale_item.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class QLayout;

// One past sale: its lines, amounts, payment and note, and the buttons that
// act on it. Closes with the chosen action's key.
class SaleDetailDialog : public AppDialog {
    Q_OBJECT
public:
    static inline const QString kPrint = QStringLiteral("print");
    static inline const QString kPdf = QStringLiteral("pdf");
    static inline const QString kWhatsApp = QStringLiteral("wa");
    static inline const QString kReturn = QStringLiteral("return");
    static inline const QString kVoid = QStringLiteral("void");

    SaleDetailDialog(QWidget* context, const DetailedSale& row, const QList<SaleItem>& items);

    static std::optional<QString> ask(QWidget* context, const DetailedSale& row,
                                      const QList<SaleItem>& items);

private:
    QWidget* headerRow();
    static QLayout* nameAndCode(const SaleItem& item);
    QWidget* lineRow(const SaleItem& item);
    QWidget* stackedLineRow(const SaleItem& item);
    QWidget* amounts(const DetailedSale& row);
    QWidget* actions(const Sale& sale);

    // The price and total columns widen to their largest amount.
    int priceWidth_ = 0;
    int totalWidth_ = 0;
};
