#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/pages/module_page.h"

#include <QList>
#include <QPointer>

#include <functional>

class NewTransferPage;
class QStackedLayout;
class TransferDetailDialog;
class TransferTiles;

// The module "Traslados": what went to and came from the other branches, with
// what is still travelling, one transfer's detail with the action its
// direction and state call for, receiving a branch's document and putting a
// new transfer together. Every read and write runs off the UI thread; an
// answer is used only while the page (and the dialog it is for) still exists.
class TransfersPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Traslados");
    // The longest text WhatsApp's link carries whole.
    static constexpr int kWhatsAppLimit = 1800;

    explicit TransfersPage(QWidget* parent = nullptr);

    // Reads the history again; the old list stays on screen meanwhile.
    void load() override;
    // The detail of one transfer, once its lines are read.
    void showDetail(const TransferRow& transfer);
    // "Recibir archivo": a shipment or an acknowledgement from another branch.
    void importDocument();
    // "Nuevo traslado", shown over the page.
    void newTransfer();

    const QList<TransferRow>& transfers() const { return transfers_; }
    TransferTiles* tiles() const { return tiles_; }
    AppDataList<TransferRow>* list() const { return list_; }
    QWidget* historyCard() const { return history_; }
    // The page over the list while a transfer is being put together, or null.
    NewTransferPage* newTransferPage() const { return newTransfer_; }

    // Whether a pasted or opened document is an acknowledgement: by its
    // "tipo" when it reads as a JSON object, else by whether it holds "acuse"
    // in quotes, which picks the refusal it gets.
    static bool isReceipt(const QString& cleaned);

private:
    using Detail = QPointer<TransferDetailDialog>;

    QWidget* listView();
    QWidget* historyView();
    void take(QList<TransferRow> transfers);
    void rebuildHistory();
    void openDetail(const TransferRow& transfer, const QList<TransferLine>& lines);
    void imported(const TransferRow& transfer, bool receipt);
    void closeNewTransfer(bool dispatched);

    void sendFile(const Detail& detail, const TransferRow& transfer);
    void sendReceiptFile(const Detail& detail, const TransferRow& transfer);
    void tellByWhatsApp(const Detail& detail, const TransferRow& transfer);
    void openWhatsApp(const Detail& detail, const TransferRow& transfer, const QString& message,
                      const QString& savedPhone);
    void receive(const Detail& detail, const TransferRow& transfer);
    void takeBack(const Detail& detail, const TransferRow& transfer);
    // Writes the document `write` makes; then closes the detail and saves it
    // where the user says.
    void saveDocument(const Detail& detail, std::function<QString(AppDb&)> write,
                      const QString& fileName, const QString& title);
    // Runs `step` from the event loop once the job that answered has let go
    // (a dialog it opens may outlive the page), only while the page exists.
    void later(std::function<void()> step);
    // Runs one repository call of a detail action; a refusal is told over
    // the detail, which stays open.
    template <typename T>
    void act(const Detail& detail, std::function<T(AppDb&)> work, std::function<void(T)> then);

    QList<TransferRow> transfers_;

    DatabaseTaskLine* reads_;
    DatabaseTaskLine* actions_;
    DatabaseTaskLine* imports_;
    QStackedLayout* views_ = nullptr;
    TransferTiles* tiles_ = nullptr;
    QWidget* history_ = nullptr;
    AppDataList<TransferRow>* list_ = nullptr;
    QWidget* empty_ = nullptr;
    NewTransferPage* newTransfer_ = nullptr;
};
