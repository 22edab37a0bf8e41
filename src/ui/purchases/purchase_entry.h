#pragma once

#include "core/margin.h"
#include "core/saltos_de_costo.h"
#include "data/finance/purchase_details.h"
#include "data/models/product_unit.h"
#include "data/models/purchase.h"
#include "data/models/purchase_item.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct PickedRow;

// The purchase being entered on the purchases page, without a widget: its
// lines, what the catalogue said about their products, the payment as typed,
// and every figure, text and rule the page's cards draw from them. The
// target margin is handed in at each use, since the settings may change it
// while the page stays open.
class PurchaseEntry {
public:
    // How a tag, chip or panel is coloured: grey, teal, amber, red.
    enum class Tone { plain, good, warning, bad };

    struct Chip {
        QString text;
        bool complete = false;
        bool operator==(const Chip& other) const = default;
    };

    // The small text under a line's amount.
    struct MarginTag {
        QString text;
        Tone tone = Tone::plain;
        bool bold = false;
        bool operator==(const MarginTag& other) const = default;
    };

    // The panel at the foot of the lines when some sell thin or at a loss.
    struct MarginWarning {
        QList<int> flagged;  // line indexes, in list order
        int losses = 0;
        Tone tone = Tone::warning;  // warning or bad
        QString title;
        QString text;
        std::optional<QString> button;  // none without a target margin
    };

    // One row of the raise dialog, prices per purchase unit.
    struct RaiseRow {
        int index = 0;
        QString name;
        double cost = 0;
        double currentPrice = 0;
        double newPrice = 0;
    };

    // What raising the given lines to the target would do.
    struct Raise {
        QString subtitle;
        QList<RaiseRow> rows;
        // New sale prices of one base unit, by code, unrounded, in line order.
        QList<std::pair<QString, double>> basePrices;
    };

    // The first line whose serial numbers do not match its units.
    struct MissingSerials {
        int index = 0;
        QString title;
        QString text;
    };

    // What `PurchaseRepository::create` is called with.
    struct CreateArguments {
        QString dueDate;
        QList<PurchaseItem> items;
        std::optional<double> paid;
        std::optional<qint64> supplierId;
        PurchaseDetails details;
    };

    // A toast: its title and text, and whether it warns.
    struct Notice {
        QString title;
        QString text;
        bool warning = false;
    };

    static inline const QString kCostJumpSubtitle = QStringLiteral(
        "Revisalo antes de guardar: este costo se queda como el del producto y de ahí sale tu "
        "margen.");
    static inline const QString kRaisedMessage =
        QStringLiteral("Listo. Los precios se actualizan al registrar la compra.");

    // Lines.
    const QList<PurchaseItem>& items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }
    // The codes of the lines, which the picker no longer offers.
    QSet<QString> codes() const;
    // "3 productos": the heading beside "Productos"; empty without lines.
    QString countText() const;

    // What the catalogue said when the picker opened: the products with
    // presentations and those that carry serial numbers (replaced each time).
    void setCatalogueIds(const QSet<qint64>& unitProductIds, const QSet<qint64>& serialProductIds);
    // The products' sale prices and, when above 0, their costs (added or
    // replaced, never removed), once products were picked.
    void rememberCatalogue(const QList<PickerProduct>& products);
    // Appends one line per row on the base unit at the row's amount; rows
    // without a quantity above 0 add nothing. The number of lines added.
    int append(const QList<PickedRow>& rows);
    // "1 producto agregado", "3 productos agregados".
    static QString addedMessage(int count);

    // 0 or less removes the line.
    void setQty(int index, double qty);
    void stepQty(int index, double delta);
    // "," reads as the decimal point; a text that is not a number changes nothing.
    void setQtyFromText(int index, const QString& text);
    // Commas are thousands separators; a text that is not a number, or a
    // negative cost, changes nothing. 0 is a cost.
    void setCostFromText(int index, const QString& text);
    // `unit` none: back on the base unit. The cost follows: the
    // presentation's stored cost, else the base-unit cost times its factor.
    void choosePresentation(int index, const std::optional<ProductUnit>& unit);
    void remove(int index);
    void setSerials(int index, const QStringList& serials);

    // The line's quantity: whole without decimals, else with two (2, 2.50, 0.33).
    static QString qtyText(double qty);
    // The quantity prefilled in its dialog: whole without decimals, else as typed (2.5).
    static QString qtyEditText(double qty);
    // Counts and factors: whole without decimals, else at most two (2.5, 0.33, 3).
    static QString numberText(double value);

    bool hasPresentations(const PurchaseItem& item) const;
    bool needsSerials(const PurchaseItem& item) const;
    // Serial numbers the line needs: its base units, rounded half away from zero.
    static int serialsNeeded(const PurchaseItem& item);
    // "Por unidad", "Caja  ·  entran 24"; none for a product without presentations.
    std::optional<Chip> unitChip(const PurchaseItem& item) const;
    // "IMEI / serie  0 de 24"; none for a product without serial numbers.
    std::optional<Chip> serialChip(const PurchaseItem& item) const;
    std::optional<MissingSerials> firstMissingSerials() const;

    // Margins, against the target margin `target` (percent).
    // The sale price of one purchase unit: the raised price, else the stored
    // one, else 0, times the line's factor.
    double priceOf(const PurchaseItem& item) const;
    MarginHealth healthOf(const PurchaseItem& item, double target) const;
    MarginTag marginTag(const PurchaseItem& item, double target) const;
    std::optional<MarginWarning> marginWarning(double target) const;
    // Each base unit at cost ÷ (1 − c/100), c the target kept within 0 and 95.
    Raise raise(const QList<int>& indexes, double target) const;
    void acceptRaise(const Raise& raise);
    // The raised prices in the order their codes were first raised.
    const QList<std::pair<QString, double>>& newPrices() const { return newPrices_; }
    std::optional<double> salePrice(const QString& code) const;
    const QHash<QString, double>& lastCosts() const { return lastCosts_; }

    // Payment.
    QString paidText;
    QString freightText;
    std::optional<qint64> supplierId;
    std::optional<QDate> due;
    bool saving = false;

    bool credit() const { return credit_; }
    // Cash also forgets the due date and the down payment.
    void setCredit(bool credit);

    // Invoice cost of the lines, freight aside.
    double total() const;
    double paidTyped() const;
    // A negative freight counts as none.
    double freightValue() const;
    double paidValue() const;
    double balance() const;
    bool paymentExceeds() const;
    // "La compra es de L 100.00." under the down payment while it exceeds.
    std::optional<QString> paymentError() const;
    // The help beside the freight field; grey while there is no freight.
    QString freightHelp() const;
    // "Costó de verdad": total plus freight, none without freight.
    std::optional<double> realCost() const;
    // "dd/MM/yyyy", or "Sin fecha".
    QString dueText() const;
    // The due-date picker: from `today` to two years on, opening on the due
    // date or a month on.
    static QDate dueFirst(const QDate& today);
    static QDate dueLast(const QDate& today);
    QDate dueOpening(const QDate& today) const;

    QString registerText() const;
    bool canRegister() const;

    // Register.
    QList<SaltosDeCosto::Salto> costJumps() const;
    static QString costJumpTitle(int count);
    static QString costJumpText(const SaltosDeCosto::Salto& jump);
    CreateArguments createArguments(std::optional<qint64> userId, const QString& userName,
                                    const QString& supplierName) const;
    static Notice savedNotice(const Purchase& purchase);
    // "La compra C-0001 quedó registrada, pero " + what failed after.
    static QString storedButMessage(const QString& reference, const QString& failure);
    // The form as a new page shows it; what the catalogue said stays, the
    // stored sale prices go.
    void reset();

private:
    void replace(int index, PurchaseItem item);
    bool valid(int index) const;

    QList<PurchaseItem> items_;
    QHash<QString, double> salePrices_;
    QHash<QString, double> lastCosts_;
    QList<std::pair<QString, double>> newPrices_;
    QSet<qint64> unitProductIds_;
    QSet<qint64> serialProductIds_;
    bool credit_ = false;
};
