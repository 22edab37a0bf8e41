#pragma once

#include "data/models/detailed_sale.h"
#include "data/models/sale_item.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/ventas/sales_history.h"

#include <QWidget>

#include <functional>

class AppLabel;
class AppSearchField;
class AppSegmented;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QTimer;
class QVBoxLayout;

// The module "Ventas": the company's past sales by period with their KPIs,
// and from each sale its detail, reprint, PDF invoice, WhatsApp message,
// return and void. It owns no data: the repositories read and write.
class VentasPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kModuleLabel = "Ventas";
    static constexpr int kCardsInRowAbove = 820;
    static constexpr int kSearchDelayMs = 200;

    explicit VentasPage(std::function<void(const QString&)> goTo = {}, QWidget* parent = nullptr);

    // Rows and figures for the period, search and sort on screen.
    void load();
    void showDetail(const DetailedSale& row);
    void reprint(const DetailedSale& row, const QList<SaleItem>& items);
    void factura(const DetailedSale& row);
    void whatsapp(const DetailedSale& row);
    void anular(const Sale& sale);
    void openReturn(const Sale& sale, const QList<SaleItem>& items);

    const SalesHistory& history() const { return history_; }
    AppSegmented* periods() const { return periods_; }
    AppSearchField* searchField() const { return search_; }
    QComboBox* sortBox() const { return sort_; }
    AppDataList<DetailedSale>* list() const { return list_; }
    AppLabel* resultCount() const { return count_; }
    const QList<QWidget*>& kpiCards() const { return cards_; }
    bool cardsInOneRow() const { return cardsInOneRow_; }
    // Typed text whose load has not run yet.
    bool searchPending() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* toolbar();
    QWidget* listCard();
    void rebuildCards();
    void arrangeCards();
    int pageMargin() const;
    void showRows();

    std::function<void(const QString&)> goTo_;
    SalesHistory history_;
    QVBoxLayout* column_;
    QBoxLayout* toolbarLayout_;
    QBoxLayout* listHeadLayout_;
    AppSegmented* periods_;
    AppSearchField* search_;
    QTimer* searchDelay_;
    QWidget* cardsArea_;
    QGridLayout* cardsLayout_;
    QList<QWidget*> cards_;
    bool cardsInOneRow_ = false;
    AppLabel* count_;
    QComboBox* sort_;
    QWidget* progress_;
    AppDataList<DetailedSale>* list_;
    QWidget* totalBand_;
    // "Total de ventas", and what was sold before the returns when there were some.
    AppLabel* totalLabel_;
    AppLabel* total_;
};
