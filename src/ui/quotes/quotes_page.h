#pragma once

#include "data/models/customer.h"
#include "data/models/quote.h"

#include "ui/shared/pages/document_page.h"

#include <QList>

class DatabaseTaskLine;
class QuoteActions;
class QuoteEditor;
class QuoteRecentCard;

// The module "Cotizaciones": a quote is written and saved beside the most
// recent ones, each of which prints, goes out by WhatsApp, becomes a cash
// sale or is deleted.
class QuotesPage : public DocumentPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Cotizaciones");

    explicit QuotesPage(QWidget* parent = nullptr);

    // Reads the customers and the quotes again, off the UI thread; the quote
    // being written stays. A failed read keeps what is shown.
    void load();

    bool loading() const;
    const QList<Quote>& quotes() const { return quotes_; }
    QuoteEditor* editor() const { return editor_; }
    QuoteRecentCard* recentCard() const { return recentCard_; }
    QuoteActions* actions() const { return actions_; }

private:
    struct Loaded {
        QList<Customer> customers;
        QList<Quote> quotes;
    };

    void take(Loaded loaded);

    QList<Quote> quotes_;

    DatabaseTaskLine* loads_;
    QuoteEditor* editor_ = nullptr;
    QuoteRecentCard* recentCard_ = nullptr;
    QuoteActions* actions_ = nullptr;
};
