/*
 * Checks the transfer shortages report: what was sent between branches, what arrived, what broke
 * and what is still travelling. Helpers build one TransferShortage per branch and direction,
 * show() turns a list of them into a laid-out view, and the tests read back list lines, single
 * cells or cards. Rows and cards are tested apart because they treat tiny losses differently. The
 * page test seeds transfers and reads the same list through the reports tab.
 */
#include "report_view_fixture.h"
#include "reports_page_fixture.h"

#include "support/ui_helpers.h"
#include "ui/reports/report_shortages_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_stat_card.h"

#include <memory>

namespace {

// Derives both values from the units and one unit cost, so a case only states quantities. When
// more arrives than was sent the missing value turns negative: (5 − 6) × 5 = −5. The transfer
// count is 1 if anything was sent, otherwise 0.
TransferShortage shortage(const char* direction, double sent, double received, double damaged,
                          double cost) {
    TransferShortage row;
    row.branch = QStringLiteral("Sucursal Centro");
    row.direction = QString::fromLatin1(direction);
    row.transfers = sent > 0 ? 1 : 0;
    row.sent = sent;
    row.received = received;
    row.damaged = damaged;
    row.missingValue = (sent - received) * cost;
    row.brokenValue = damaged * cost;
    return row;
}

// Starts from an all-zero shortage, so only the in-transit count and value are set. Goods on the
// road are neither sent nor missing in these rows.
TransferShortage travelling(const char* direction, qint64 count, double value) {
    TransferShortage row = shortage(direction, 0, 0, 0, 0);
    row.inTransitCount = count;
    row.inTransitValue = value;
    return row;
}

}  // namespace

class ReportShortagesViewTest : public ReportsPageTest {
protected:
    // Replaces the view of the previous call, so widgets taken from it are gone once this runs
    // again.
    QWidget* show(const QList<TransferShortage>& rows) {
        view_ = std::make_unique<ReportShortagesView>(rows);
        showHost(view_.get(), 1366, 900);
        settleLayouts();
        return view_.get();
    }

    // The lookup finds the untyped base, and the static_cast is only valid because the list of
    // that name holds TransferShortage rows. A failed lookup stays null through the cast.
    static AppDataList<TransferShortage>* list(QWidget* view) {
        return static_cast<AppDataList<TransferShortage>*>(
            view->findChild<AppDataListView*>("shortageList"));
    }

    std::unique_ptr<ReportShortagesView> view_;
};

TEST_F(ReportShortagesViewTest, EachRowSaysWhatWentMissing) {
    TransferShortage tiny = shortage("out", 10, 10, 0, 5);
    // Sent and received are equal, so the helper computes 0 here. The half cent is set by hand to
    // sit on the edge of what a row reports as a loss.
    tiny.missingValue = 0.005;
    // In the first case 2 missing and 1 broken at 5 each give 15.00, and 3 of 10 units give 30.0
    // %. In the last, 0.25 × 4 = 1.00 and 0.25 / 2.50 = 10.0 %. A surplus, with its negative
    // missing value, shows a dash and not a negative loss.
    const struct {
        const char* name;
        TransferShortage row;
        QString line;
        bool amber;
    } cases[] = {
        {"10 sent, 8 arrived, 1 broken", shortage("out", 10, 8, 1, 5),
         "Sucursal Centro | Lo que le mandamos  ·  1 traslado(s) | 10 | 8 | 2 | 1 | L 15.00 | "
         "30.0% de lo movido",
         false},
        {"only in transit", travelling("in", 2, 300),
         "Sucursal Centro | Lo que nos manda  ·  2 en camino | 0 | 0 | — | — | —", true},
        {"more arrived than was sent", shortage("in", 5, 6, 0, 5),
         "Sucursal Centro | Lo que nos manda  ·  1 traslado(s) | 5 | 6 | — | — | —", false},
        {"half a cent is no loss", tiny,
         "Sucursal Centro | Lo que le mandamos  ·  1 traslado(s) | 10 | 10 | — | — | —", false},
        {"broken only, fractions", shortage("out", 2.5, 2.5, 0.25, 4),
         "Sucursal Centro | Lo que le mandamos  ·  1 traslado(s) | 2.50 | 2.50 | — | 0.25 | "
         "L 1.00 | 10.0% de lo movido",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* view = show({c.row});
        EXPECT_EQ(listTexts<TransferShortage>(view, "shortageList"), QStringList{c.line});
        const AppCell branch = list(view)->cellAt(0, 0);
        // The subtitle turns to warning ink in the row that is still in transit; a loss by itself
        // keeps it muted.
        EXPECT_EQ(branch.subtitleInk.role, c.amber ? AppColorRole::warning : AppColorRole::muted);
    }
}

TEST_F(ReportShortagesViewTest, CardsAddUpEveryRow) {
    TransferShortage tiny = shortage("out", 10, 10, 0, 5);
    // Prints as L 0.00 like no loss at all, but the card's caption still speaks of a loss instead
    // of saying that everything arrived.
    tiny.missingValue = 0.004;
    // In the first case the 120 on the road stays out of the 15.00 lost and out of the 10 units
    // moved. With no units moved the share is a plain 0 %, as there is nothing to divide by,
    // whereas 0 of 10 prints as 0.0 %.
    const struct {
        const char* name;
        QList<TransferShortage> rows;
        QStringList figures;
    } cases[] = {
        {"a loss and something on the road",
         {shortage("out", 10, 8, 1, 5), travelling("out", 1, 120)},
         {"Se perdió en el camino, Al costo: lo que faltó más lo que llegó roto: L 15.00",
          "De lo que se movió, 3 de 10 unidades no se pudieron vender: 30.0%",
          "Todavía en camino, El número de arriba puede crecer: L 120.00"}},
        {"nothing sent yet",
         {travelling("in", 2, 300)},
         {"Se perdió en el camino, Todo lo que salió llegó: L 0.00",
          "De lo que se movió, 0 de 0 unidades no se pudieron vender: 0%",
          "Todavía en camino, El número de arriba puede crecer: L 300.00"}},
        {"a fraction of a cent still counts in the card",
         {tiny},
         {"Se perdió en el camino, Al costo: lo que faltó más lo que llegó roto: L 0.00",
          "De lo que se movió, 0 de 10 unidades no se pudieron vender: 0.0%",
          "Todavía en camino, Nada viajando: L 0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statCardFigures(show(c.rows)), c.figures);
    }
}

TEST_F(ReportShortagesViewTest, BothDirectionsWithOneBranchPointOppositeWays) {
    AppDataList<TransferShortage>* shown =
        list(show({shortage("out", 10, 8, 0, 5), shortage("in", 4, 4, 0, 5)}));
    // Stops here if a row is missing, because the cells below are read by fixed row index. The
    // rows are expected in input order, outgoing first.
    ASSERT_EQ(shown->rows().size(), 2);
    const AppCell out = shown->cellAt(0, 0);
    const AppCell in = shown->cellAt(1, 0);
    EXPECT_EQ(out.badgeIcon, "north_east");
    EXPECT_EQ(out.badgeInk.role, AppColorRole::danger);
    EXPECT_EQ(in.badgeIcon, "south_west");
    EXPECT_EQ(in.badgeInk.role, AppColorRole::teal);
    // 2 missing of 10 sent is 20.0 %. The incoming row lost nothing, so the same column holds only
    // a dash.
    EXPECT_EQ(shown->cellAt(0, 5).subtitle, "20.0% de lo movido");
    EXPECT_EQ(shown->cellAt(1, 5).text, "—");
}

TEST_F(ReportShortagesViewTest, NoTransfersShowOnlyTheCard) {
    QWidget* view = show({});
    EXPECT_TRUE(view->findChildren<AppStatCard*>().isEmpty());
    EXPECT_EQ(visibleTexts(view),
              "Faltantes de traslado\nNo hubo traslados en el período\n"
              "Cuando mandes o recibas mercadería, acá se va a ver cuánto llegó y cuánto no.");
}

TEST_F(ReportShortagesViewTest, ThePageShowsThePeriodsTransfers) {
    // The module is switched on and the transfers seeded before showPage(), so the page opens with
    // both in place.
    setShortagesModule(true);
    seedTransfers();
    showPage();
    clickTab(QStringLiteral("faltantes"));
    ASSERT_NE(qobject_cast<ReportShortagesView*>(page->view()), nullptr);
    // A branch gets one row per direction, so Centro appears twice. Norte's only transfer is still
    // travelling: it shows 0 sent and 0 received and is not counted as missing.
    EXPECT_EQ(
        listTexts<TransferShortage>(page->view(), "shortageList"),
        QStringList({"Sucursal Centro | Lo que le mandamos  ·  1 traslado(s) | 10 | 8 | 2 | "
                     "1 | L 15.00 | 30.0% de lo movido",
                     "Sucursal Centro | Lo que nos manda  ·  1 traslado(s) | 4 | 4 | — | — | —",
                     "Sucursal Norte | Lo que le mandamos  ·  1 en camino | 0 | 0 | — | — | "
                     "—"}));
}

// Three to a line even on a phone, each with its icon above the texts.
TEST_F(ReportShortagesViewTest, ThreeCardsShareALineAtEveryWidth) {
    const struct {
        int width;
        bool stacked;
    } cases[] = {{1366, false}, {820, false}, {390, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // A fresh view for each width, so no case inherits the layout of the one before.
        view_ = std::make_unique<ReportShortagesView>(
            QList<TransferShortage>{shortage("out", 10, 8, 1, 5)});
        showHost(view_.get(), c.width, 900);
        settleLayouts();
        const QList<AppStatCard*> cards = view_->findChildren<AppStatCard*>();
        // Must hold before the loop, which compares every card with the first one.
        ASSERT_EQ(cards.size(), 3);
        for (AppStatCard* card : cards) {
            // An equal y for all three cards is what shows that they share a line; a wrapped card
            // would sit lower.
            EXPECT_EQ(card->y(), cards.first()->y());
            EXPECT_EQ(card->stacked(), c.stacked);
        }
    }
}
