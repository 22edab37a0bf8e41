#pragma once

#include "data/models/book_row.h"
#include "data/models/book_totals.h"
#include "ui/shared/lists/app_cell.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;
class ReportPaintedTable;

// The tabs "Libro de ventas" and "Libro de compras": every document of the
// period in date order with its fiscal breakdown. The cards and the totals
// bar add up the whole book from its totals line; the table draws its
// first 300 documents.
class ReportBookView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 300;

    // `rows` are the book's first documents (more than 300 are never drawn);
    // `onExport` saves the whole book.
    ReportBookView(const BookTotals& totals, const QList<BookRow>& rows, bool sales,
                   const std::function<void()>& onExport, QWidget* parent = nullptr);

    // The cells of one document, in the table's column order.
    static QList<AppCell> cells(const BookRow& row);

    QPushButton* exportButton() const { return export_; }
    // None when the book is empty.
    ReportPaintedTable* rows() const { return rows_; }
    // While the whole book is read and written the button waits.
    void setExporting(bool exporting);

private:
    QWidget* figures(const BookTotals& totals) const;
    QWidget* table(const BookTotals& totals, const QList<BookRow>& rows);
    static QWidget* totalsBar(const BookTotals& totals);

    bool sales_;
    bool empty_;
    QPushButton* export_;
    ReportPaintedTable* rows_ = nullptr;
};
