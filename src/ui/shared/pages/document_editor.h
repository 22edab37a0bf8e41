#pragma once

#include "data/company/database_task.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/pages/document_line.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class AppComboBox;
class AppLabel;
class AppPrimaryButton;
class AppTotalCard;
class DocumentLinesCard;
class QPushButton;
class QVBoxLayout;

// A document being written for a customer or a supplier: a card naming whom
// it is for and its date, the card of its lines, and the card of its total
// with the button that saves it. A quote and a purchase order configure it
// with their texts and say how lines are added and how the document is stored.
class DocumentEditor : public QWidget {
    Q_OBJECT
public:
    // A card: its object name, its icon and its title.
    struct Card {
        QString name;
        QString icon;
        QString title;
    };

    // A field of the data card: its object name, its label and the hint under it.
    struct Field {
        QString name;
        QString label;
        QString helper;
    };

    struct Setup {
        Card data;
        Field party;
        // The box's first entry, for a document for nobody; empty: there is
        // none, and the first party listed stands chosen.
        QString noParty = {};
        Field date;
        QString noDate;
        // How far ahead the date starts, and the last day it may be.
        int daysAhead = 0;
        std::function<QDate(const QDate& today)> latestDate;
        // Its icon is the save button's, its title the caption of the total.
        Card total;
        QString saveName;
        QString saveCaption;
        // "Agregar productos": the picker's words, and the figure of a product
        // it offers to change (its price, its cost).
        MultiItemPicker::Texts picker;
        std::function<double(const PickerProduct&)> pickedFigure;
    };

    // `lines` becomes the editor's; `partyAction` stands beside the party
    // box; `gap` parts the cards, as it parts the page's pieces.
    DocumentEditor(const Setup& setup, DocumentLinesCard* lines, QWidget* partyAction, int gap,
                   QWidget* parent = nullptr);

    // The products the picker showed, by code: a line may need more of its
    // product than a picked row carries.
    using Shown = QHash<QString, PickerProduct>;

    // Lists `parties` in the box; the chosen one stays while it is listed,
    // else the first one stands chosen or, with a first entry for nobody, none.
    template <typename Party>
    void listParties(const QList<Party>& parties) {
        QList<std::pair<QString, std::optional<qint64>>> entries;
        for (const Party& each : parties)
            entries.append({each.name, each.id});
        setParties(entries);
    }

    // Opens the picker over the catalogue, which it asks on every search so
    // it never holds all of it, leaving out what the document holds; the rows
    // picked go to `appendPicked`.
    void addItems();
    // Appends a line per picked row, in order; `shown` is what the picker
    // showed of each product.
    virtual void appendPicked(const QList<PickedRow>& rows, const Shown& shown) = 0;
    void removeItem(int index);
    void pickDate();
    // Stores the document as a job; nothing while it is empty or being saved.
    void save();

    const QList<DocumentLine>& lines() const { return lines_; }
    double total() const;
    const std::optional<QDate>& date() const { return date_; }
    // The date as stored, "yyyy-MM-dd"; empty without one.
    QString storedDate() const { return date_ ? date_->toString(Qt::ISODate) : QString(); }
    // The name of the party chosen, empty for nobody.
    QString partyName() const;
    bool saving() const { return saving_; }
    AppComboBox* partyBox() const { return partyBox_; }
    QPushButton* dateButton() const { return dateButton_; }
    DocumentLinesCard* linesCard() const { return linesCard_; }
    AppPrimaryButton* saveButton() const;
    AppLabel* totalLabel() const;
    const DatabaseTaskLine& jobs() const { return *jobs_; }

protected:
    // Runs the job that stores the document, through `store`.
    virtual void write() = 0;

    template <typename Stored>
    void store(std::function<Stored(AppDb&)> work, std::function<void(const Stored&)> stored) {
        jobs_->run<Stored>([work](AppDb& db, TaskProgress&) { return work(db); },
                           [this, stored](Stored done) {
                               emptyAfterSave();
                               stored(done);
                           },
                           [this](const QString& sentence) { saveFailed(sentence); });
    }

    // The codes of the products the document holds.
    QSet<QString> codes() const;
    void appendLines(const QList<DocumentLine>& lines);
    // The lines, each made an `Item` by `make`.
    template <typename Item>
    QList<Item> linesAs(const std::function<Item(const DocumentLine&)>& make) const {
        QList<Item> items;
        for (const DocumentLine& line : lines_)
            items.append(make(line));
        return items;
    }

    // The party of `parties` chosen in the box, if any.
    template <typename Party>
    std::optional<Party> chosenOf(const QList<Party>& parties) const {
        for (const Party& each : parties)
            if (partyId_ && each.id == partyId_)
                return each;
        return std::nullopt;
    }

    void choose(std::optional<qint64> partyId) { partyId_ = partyId; }
    // Back to the box's first entry, for nobody.
    void forgetParty();
    const std::optional<qint64>& partyId() const { return partyId_; }

private:
    QWidget* buildDataCard(QWidget* partyAction);
    QWidget* buildTotalCard();
    void setParties(const QList<std::pair<QString, std::optional<qint64>>>& parties);
    void redraw();
    void emptyAfterSave();
    void saveFailed(const QString& sentence);

    Setup setup_;
    QList<DocumentLine> lines_;
    QList<std::pair<QString, std::optional<qint64>>> parties_;
    std::optional<qint64> partyId_;
    std::optional<QDate> date_;
    bool saving_ = false;

    DatabaseTaskLine* jobs_;
    AppComboBox* partyBox_ = nullptr;
    QPushButton* dateButton_ = nullptr;
    DocumentLinesCard* linesCard_ = nullptr;
    AppTotalCard* totalCard_ = nullptr;
};
