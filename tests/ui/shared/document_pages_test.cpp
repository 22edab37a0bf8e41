/*
 * Exercises three parts of a document page one at a time: the editor's party box, the switch
 * between one and two columns, and the card of tiles. Small subclasses supply just enough to build
 * the first two: an editor that writes nothing and a page that holds two labels. The tests drive
 * the widgets as a form would, by handing over a list, picking in the box, resizing or reporting a
 * failure, and then read back the state they expose. Column results are read only after
 * settleLayouts() has run.
 */
#include "kit_fixture.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/pages/document_editor.h"
#include "ui/shared/pages/document_lines_card.h"
#include "ui/shared/pages/document_page.h"
#include "ui/shared/pages/document_tiles_card.h"
#include "ui/shared/text/app_icon_label.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct Party {
    std::optional<qint64> id;
    QString name;
};

DocumentEditor::Setup setupFor(const QString& noParty) {
    DocumentEditor::Setup setup;
    setup.noParty = noParty;
    setup.latestDate = [](const QDate& today) { return today; };
    return setup;
}

// The card has no parent when it is made, and goes straight into the DocumentEditor constructor.
// Its quantity callback answers every number with an empty text.
DocumentLinesCard* quietLinesCard() {
    DocumentLinesCard::Setup setup;
    setup.quantity = [](double) { return QString(); };
    return new DocumentLinesCard(setup);
}

// An editor that stores nothing: the party box is what is looked at.
class PartyEditor : public DocumentEditor {
public:
    explicit PartyEditor(const QString& noParty)
        : DocumentEditor(setupFor(noParty), quietLinesCard(), nullptr, 16) {}

    using DocumentEditor::choose;
    using DocumentEditor::partyId;

    void appendPicked(const QList<PickedRow>&, const Shown&) override {}

protected:
    void write() override {}
};

class TwoColumnPage : public DocumentPage {
public:
    explicit TwoColumnPage(bool roomInsideMargins) : DocumentPage(16, roomInsideMargins) {
        addColumns(new QLabel(QStringLiteral("form")), new QLabel(QStringLiteral("recent")));
    }
};

using DocumentPagesTest = KitTest;

const QList<Party> kParties{{1, QStringLiteral("Ana")}, {2, QStringLiteral("Beto")}};

// A document for nobody offers that first; else the first party stands in
// for one that is gone, so a quote always names a customer.
TEST_F(DocumentPagesTest, APartyGoneFromTheListFallsBackAsTheDocumentAllows) {
    // An empty noParty means the document has no entry for nobody. `chosen` is the id picked
    // before the list arrives, and `kept` and `shown` are what must be left afterwards.
    struct Case {
        QString noParty;
        std::optional<qint64> chosen;
        std::optional<qint64> kept;
        QString shown;
    };
    const QString nobody = QStringLiteral("Sin proveedor");
    for (const Case& each : QList<Case>{
             {QString(), std::nullopt, 1, QStringLiteral("Ana")},
             {QString(), 2, 2, QStringLiteral("Beto")},
             {QString(), 3, 1, QStringLiteral("Ana")},
             {nobody, std::nullopt, std::nullopt, nobody},
             {nobody, 2, 2, QStringLiteral("Beto")},
             {nobody, 3, std::nullopt, nobody},
         }) {
        PartyEditor editor(each.noParty);
        // The choice comes before the list, so the editor has to settle an id it cannot check yet.
        // With id 3 and a list of 1 and 2, it ends at Ana when noParty is empty and at the entry
        // for nobody when it is set.
        editor.choose(each.chosen);
        editor.listParties(kParties);
        EXPECT_EQ(editor.partyId(), each.kept) << each.noParty.toStdString();
        EXPECT_EQ(editor.partyBox()->currentText(), each.shown) << each.noParty.toStdString();
        // The box may show the text for nobody, but that text is no party's name, so partyName()
        // must be empty whenever no id is kept.
        EXPECT_EQ(editor.partyName(), each.kept ? each.shown : QString());
    }
}

TEST_F(DocumentPagesTest, ChoosingInTheBoxNamesThePartyAndTheEntryForNobodyNamesNone) {
    PartyEditor editor(QStringLiteral("Sin proveedor"));
    editor.listParties(kParties);
    // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand. The entry for nobody takes index 0 and moves Beto from 1 to 2.
    editor.partyBox()->setCurrentIndex(2);
    Q_EMIT editor.partyBox()->activated(2);
    EXPECT_EQ(editor.partyName(), QStringLiteral("Beto"));
    editor.partyBox()->setCurrentIndex(0);
    Q_EMIT editor.partyBox()->activated(0);
    EXPECT_FALSE(editor.partyId());
    EXPECT_TRUE(editor.partyName().isEmpty());
}

// Where the page's margins count, the same width leaves the columns less room.
TEST_F(DocumentPagesTest, TheColumnsStandSideBySideOnlyWithRoomForBoth) {
    struct Case {
        bool roomInsideMargins;
        int width;
        bool twoColumns;
    };
    // Without the margins the switch lies above 1000 and at or below 1060 pixels; with them it
    // lies above 1060 and at or below 1100. The width 1060 therefore gives a different answer for
    // each flag.
    for (const Case& each : QList<Case>{
             {false, 1000, false}, {false, 1060, true}, {true, 1060, false}, {true, 1100, true}}) {
        TwoColumnPage page(each.roomInsideMargins);
        page.resize(each.width, 700);
        page.show();
        settleLayouts();
        EXPECT_EQ(page.twoColumns(), each.twoColumns) << each.width;
        // Shrinking the same page checks that columns already placed side by side go back to one.
        page.resize(600, 700);
        settleLayouts();
        EXPECT_FALSE(page.twoColumns()) << "narrow again, from " << each.width;
    }
}

TEST_F(DocumentPagesTest, AFailedReadReplacesTheTilesAndTheirPill) {
    DocumentTilesCard::Setup setup;
    setup.failureTitle = QStringLiteral("No se pudieron leer");
    DocumentTilesCard card(setup);
    DocumentTilesCard::Tile tile;
    tile.reference = QStringLiteral("PED-1");
    tile.status = QStringLiteral("Pendiente");
    tile.mark = new AppIconLabel(QStringLiteral("pending"), AppColorRole::warning, 22);
    tile.onTap = [] {};
    card.showTiles(QStringLiteral("1 por recibir"), {tile});
    EXPECT_EQ(card.references(), QStringList{QStringLiteral("PED-1")});
    EXPECT_EQ(card.statusOf(QStringLiteral("PED-1")), QStringLiteral("Pendiente"));
    EXPECT_EQ(card.pillText(), QStringLiteral("1 por recibir"));

    // The failure comes after a successful load on purpose: lookups by the old reference must now
    // give null or empty text instead of the tile shown before.
    card.showFailure(QStringLiteral("disco lleno"));
    EXPECT_TRUE(card.references().isEmpty());
    EXPECT_EQ(card.tileOf(QStringLiteral("PED-1")), nullptr);
    EXPECT_TRUE(card.statusOf(QStringLiteral("PED-1")).isEmpty());
    EXPECT_TRUE(card.pillText().isEmpty());
}

}  // namespace
