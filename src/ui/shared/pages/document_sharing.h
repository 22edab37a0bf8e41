#pragma once

#include "data/models/business.h"
#include "invoice/invoice_data.h"
#include "ui/shared/actions/saved_document.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// How a saved document leaves the shop: as a PDF in letter or half-letter
// size, or as a WhatsApp message with the PDF opened beside it to attach.
// Every message shows over `context`; a failure is told, never thrown.
class DocumentSharing {
public:
    // Writes the PDF and returns its path; `halfLetter` picks the size.
    using Write = std::function<QString(bool halfLetter)>;
    // What a document prints, headed by `business` and signed by `cashier`.
    using Data = std::function<InvoiceData(const Business& business, const QString& cashier)>;

    // The write of a page-sized PDF of `data`, headed by the business as
    // stored and signed by whoever is signed in when it is written.
    static Write writing(Data data);
    // The trimmed phone of the party `id` names among `Repository`'s (the
    // customers, the suppliers); empty without a party or a phone.
    template <typename Repository>
    static QString phoneOf(const std::optional<qint64>& id) {
        if (!id)
            return {};
        const auto found = Repository().findById(*id);
        return found ? found->phone.trimmed() : QString();
    }

    // Asks for the size under `title`, writes the PDF and opens it.
    static void print(QWidget* context, const QString& title, const Write& write,
                      const SavedDocumentTexts& texts);
    // Asks for a number when `phone` is empty, opens the letter-size PDF and
    // the chat with `message`.
    static void sendByWhatsApp(QWidget* context, QString phone, const Write& write,
                               const std::function<QString()>& message);
};
