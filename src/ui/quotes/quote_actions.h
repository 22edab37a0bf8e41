#pragma once

#include "data/models/quote.h"
#include "data/models/sale.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class DatabaseTaskLine;

// The sheet a saved quote opens and what it offers: the PDF, the WhatsApp
// chat, its conversion into a cash sale (while open) and its deletion. Every
// message shows over `page`; `reload` runs after each change of data.
class QuoteActions : public QObject {
    Q_OBJECT
public:
    QuoteActions(QWidget* page, std::function<void()> reload);

    void open(const Quote& quote);
    void pdf(const Quote& quote);
    void whatsapp(const Quote& quote);
    void convert(const Quote& quote);
    void remove(const Quote& quote);

    const DatabaseTaskLine& conversions() const { return *conversions_; }

private:
    void converted(const Sale& sale);

    QPointer<QWidget> page_;
    std::function<void()> reload_;
    DatabaseTaskLine* conversions_;
};
