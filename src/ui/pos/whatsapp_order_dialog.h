#pragma once

#include "core/order_parser.h"
#include "data/models/product.h"
#include "selling/whatsapp_order_item.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QFutureWatcher>
#include <QList>

#include <optional>

class AppLabel;
class AppNoticeBox;
class AppScroller;
class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// Opens the WhatsApp order over `context` with the catalogue the parser
// searches: the found lines in message order, or none when it was cancelled.
std::optional<QList<WhatsAppOrderItem>> showWhatsAppOrderDialog(QWidget* context,
                                                                const QList<Product>& catalogue);

// A pasted chat message read into order lines and reviewed before it goes to
// the cart: nothing enters that the cashier did not see, lines matching
// several products wait for a choice and lines matching none stay out.
class WhatsAppOrderDialog : public AppDialog {
    Q_OBJECT
public:
    // Rows are built in batches as the review scrolls, so a huge paste stays quick.
    static constexpr int kRowBatch = 40;
    static constexpr int kListMaxHeight = 330;
    // A short word can start thousands of names: past this many chips a line
    // shows how many more there are, and the cashier writes more of the name.
    static constexpr int kMaxChips = 40;

    WhatsAppOrderDialog(QWidget* context, const QList<Product>& catalogue);
    ~WhatsAppOrderDialog() override;

    QPlainTextEdit* pasteField() const { return paste_; }
    // The interpreted lines; none while pasting (or while they are read).
    const std::optional<QList<ParsedLine>>& lines() const { return lines_; }
    QWidget* reviewPanel() const { return review_; }
    AppScroller* rowsScroller() const { return rowsScroller_; }
    int rowsBuilt() const { return static_cast<int>(rowWidgets_.size()); }
    const QList<WhatsAppOrderItem>& result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* footer_ = nullptr;
    QWidget* buildPasteStep();
    QWidget* buildReview();
    QWidget* buildRow(int index);
    QWidget* chips(int index, QWidget* row);
    void interpret();
    void loadIntoCart();
    void backToPaste();
    // A row's line leaves the order; only that row goes.
    void removeRow(QWidget* row);
    // A row's line takes a candidate; only that row is drawn again.
    void choose(QWidget* row, int candidate);
    // The frame, the banner and the total after any change of the lines.
    void refresh();
    // The first batch of rows of freshly read lines (none while pasting).
    void resetRows();
    void buildMoreRows();
    void appendRow(int index);
    void dropItem(int item);
    void fitRowsHeight();
    QList<int> readyLines() const;
    int pendingCount() const;
    double total() const;

    QList<Product> catalogue_;
    QFutureWatcher<QList<ParsedLine>> watcher_;
    std::optional<QList<ParsedLine>> lines_;
    QList<WhatsAppOrderItem> result_;

    QWidget* pasteStep_;
    QPlainTextEdit* paste_;
    QWidget* review_;
    QWidget* empty_;
    QWidget* filled_;
    AppNoticeBox* banner_;
    AppScroller* rowsScroller_ = nullptr;
    QWidget* rowsHost_;
    QVBoxLayout* rows_;
    AppLabel* total_;
    // The rows built so far, one per line from the first.
    QList<QWidget*> rowWidgets_;
};
