/*
 * Checks what one repair's sheet tells the user: its columns, step bar, closing reason, warranty,
 * promise date, parts, account and hidden code. Each test stores its repairs first, then shows the
 * repairs page and opens a sheet through the shared fixture, and reads the result back from child
 * widgets found by object name. Where several sheets are read in one page, the back button is
 * clicked between them; a different width or business kind gets a whole new host instead.
 */
#include "repairs_fixture.h"

#include "core/date_time_text.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repair_next_steps_card.h"
#include "ui/repairs/repair_status_bar.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The value shown beside `label` on the sheet, or none.
std::optional<AppLabel*> factValue(QWidget* detail, const QString& label) {
    // Rows carry their visible label as object name, so the lookup key is the Spanish text itself.
    // A returned value proves only that the row exists.
    auto* row = detail->findChild<QWidget*>(label);
    if (!row)
        return std::nullopt;
    return row->findChild<AppLabel*>(QStringLiteral("factValue"));
}

// Collects the texts of all descendants sharing one object name; an empty list means that no such
// label was built, which several tests rely on.
QStringList labelTexts(QWidget* within, const QString& name) {
    QStringList texts;
    for (AppLabel* label : within->findChildren<AppLabel*>(name))
        texts << label->fullText();
    return texts;
}

}  // namespace

// Pins both sides of the breakpoint: 981 usable pixels give two columns, 980 give one. In one
// column the account card moves from last place to first.
TEST_F(RepairsTest, TheSheetStandsInTwoColumnsOnlyAboveNineHundredEighty) {
    const qint64 id = addRepair({});
    // The limit applies to the width inside the margins, so both margins are added to get the host
    // width.
    const int margins = 2 * RepairDetailPage::kMargin;
    const QStringList wide = {QStringLiteral("El equipo"), QStringLiteral("Repuestos"),
                              QStringLiteral("Qué se le ha hecho"), QStringLiteral("La cuenta")};
    const QStringList narrow = {QStringLiteral("La cuenta"), QStringLiteral("El equipo"),
                                QStringLiteral("Repuestos"), QStringLiteral("Qué se le ha hecho")};
    const QList<std::tuple<int, bool, QStringList>> cases = {
        {981 + margins, true, wide},
        {980 + margins, false, narrow},
    };
    for (const auto& [width, two, order] : cases) {
        showPage(width, 768);
        RepairDetailPage* detail = openDetail(id);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->twoColumns(), two) << width;
        EXPECT_EQ(detail->cardOrder(), order) << width;
        // showPage() overwrites host without freeing it, so the old one goes here. Nulling it
        // keeps the fixture's destructor from deleting it a second time after the last round.
        delete host;
        host = nullptr;
    }
}

// Delivered counts five steps and ready four, while an unclaimed repair and a status such as
// waiting_parts light none. Of these six, only the unclaimed one gets a closing text.
TEST_F(RepairsTest, TheStepBarMarksEveryStepReached) {
    const QList<std::pair<QString, int>> cases = {
        {Repair::kReceived, 1},  {Repair::kRepairing, 3}, {Repair::kReady, 4},
        {Repair::kDelivered, 5}, {Repair::kUnclaimed, 0}, {QStringLiteral("waiting_parts"), 0},
    };
    // Inserted in the order of the cases, so in a fresh table case i gets row id i + 1, which the
    // loop below uses to open it.
    for (const auto& [status, done] : cases)
        addRepair({.status = status});
    showPage();
    for (int i = 0; i < cases.size(); ++i) {
        RepairDetailPage* detail = openDetail(i + 1);
        ASSERT_NE(detail, nullptr);
        auto* bar = detail->findChild<RepairStatusBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->doneSteps(), cases[i].second) << cases[i].first.toStdString();
        // Both sides are booleans: the list has to be empty exactly when the status is not the
        // unclaimed one.
        EXPECT_EQ(labelTexts(detail, QStringLiteral("closedText")).isEmpty(),
                  cases[i].first != Repair::kUnclaimed)
            << cases[i].first.toStdString();
        // The count alone would not show which step comes last, so the ready case also checks the
        // wording of the final reached step.
        if (cases[i].first == Repair::kReady) {
            EXPECT_EQ(labelTexts(detail, QStringLiteral("stepDone")).last(),
                      QStringLiteral("Listo para entregar"));
        }
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
}

// The separator dot belongs to the note: with a note the text reads label, dot, note, and without
// one the label stands alone.
TEST_F(RepairsTest, AClosingWithoutReasonShowsOnlyItsLabel) {
    const qint64 bare = addRepair({.status = Repair::kUnclaimed});
    const qint64 noted =
        addRepair({.status = Repair::kUnrepaired, .note = QStringLiteral("No hay repuesto")});
    showPage();
    const QList<std::pair<qint64, QString>> cases = {
        {bare, QStringLiteral("No reclamado")},
        {noted, QStringLiteral("Sin arreglo · No hay repuesto")},
    };
    for (const auto& [id, text] : cases) {
        RepairDetailPage* detail = openDetail(id);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(labelTexts(detail, QStringLiteral("closedText")), QStringList{text});
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
}

// The fixture's day is 05/03/2026, so ten days more gives 15/03/2026, and the text also counts the
// days left.
TEST_F(RepairsTest, TheWarrantyBoxTellsWhetherItStillRuns) {
    // One minute past is enough to lapse although the date is still today's, so the comparison has
    // to look at the time and not just the day.
    const qint64 lapsed = addRepair({.status = Repair::kDelivered,
                                     .warrantyUntil = DateTimeText::isoLocal(now().addSecs(-60))});
    const qint64 running = addRepair(
        {.status = Repair::kDelivered, .warrantyUntil = DateTimeText::isoLocal(now().addDays(10))});
    showPage();
    const QList<std::pair<qint64, QString>> cases = {
        {lapsed, QStringLiteral("La garantía venció el 05/03/2026")},
        {running, QStringLiteral("En garantía hasta el 15/03/2026 (10 días)")},
    };
    for (const auto& [id, text] : cases) {
        RepairDetailPage* detail = openDetail(id);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(labelTexts(detail, QStringLiteral("warrantyText")), QStringList{text});
        // Once delivered, the unpaid amount appears under another label, so the row used for open
        // repairs must be gone.
        EXPECT_TRUE(factValue(detail, QStringLiteral("Quedó pendiente")).has_value());
        EXPECT_FALSE(factValue(detail, QStringLiteral("Falta")).has_value());
        QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    }
}

// Midnight at the start of the current day already lies behind the clock, so a promise for today
// counts as late here. Only the date is shown, without the hour.
TEST_F(RepairsTest, ALatePromiseIsRedAndNoPromiseHasNoRow) {
    const qint64 late =
        addRepair({.promisedAt = DateTimeText::isoLocal(QDateTime(now().date(), QTime(0, 0)))});
    const qint64 none = addRepair({});
    showPage();
    RepairDetailPage* detail = openDetail(late);
    ASSERT_NE(detail, nullptr);
    const std::optional<AppLabel*> promised = factValue(detail, QStringLiteral("Prometido para"));
    ASSERT_TRUE(promised.has_value());
    EXPECT_EQ((*promised)->fullText(), QStringLiteral("05/03/2026"));
    // The colour is looked up as text in the style sheet, ignoring case because hex digits may be
    // written either way.
    EXPECT_TRUE((*promised)->styleSheet().contains(
        AppTheme::css(AppTheme::textColor(AppColorRole::danger)), Qt::CaseInsensitive))
        << (*promised)->styleSheet().toStdString();
    QTest::mouseClick(detail->backButton(), Qt::LeftButton);
    detail = openDetail(none);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(factValue(detail, QStringLiteral("Prometido para")).has_value());
}

// Follows the money through: 1.5 × 100 = 150 and 2 × 10 = 20, plus 300 labor make 470; less the
// deposit of 100, 370 remain.
TEST_F(RepairsTest, APartShowsItsQuantityPriceAndLineTotal) {
    const qint64 id = addRepair({.labor = 300, .deposit = 100});
    const auto part = [&](const QString& name, double qty, double price, bool taken) {
        // Parts go straight into the table before the page is shown, since the sheet reads them
        // when it loads. One that is not taken has no code and gets the extra wording on its line.
        company.db().insert(QStringLiteral("repair_parts"),
                            {{QStringLiteral("repair_id"), id},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("code"), taken ? QStringLiteral("P1") : QString()},
                             {QStringLiteral("qty"), qty},
                             {QStringLiteral("price"), price},
                             {QStringLiteral("taken"), taken ? 1 : 0}});
    };
    part(QStringLiteral("Pasta térmica"), 1.5, 100, true);
    part(QStringLiteral("Tornillos"), 2, 10, false);
    showPage();
    RepairDetailPage* detail = openDetail(id);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(labelTexts(detail, QStringLiteral("partLine")),
              (QStringList{QStringLiteral("1.50 × L 100.00"),
                           QStringLiteral("2 × L 10.00  ·  comprado suelto")}));
    EXPECT_EQ(labelTexts(detail, QStringLiteral("partTotal")),
              (QStringList{QStringLiteral("L 150.00"), QStringLiteral("L 20.00")}));
    EXPECT_EQ((*factValue(detail, QStringLiteral("Total")))->fullText(),
              QStringLiteral("L 470.00"));
    // The sign is the typographic minus U+2212, not a hyphen, so a plain "-" would not match.
    EXPECT_EQ((*factValue(detail, QStringLiteral("Adelanto")))->fullText(),
              QStringLiteral("\u2212 L 100.00"));
    EXPECT_EQ((*factValue(detail, QStringLiteral("Falta")))->fullText(),
              QStringLiteral("L 370.00"));
}

// Masking depends on the business kind, not on the stored value: the same text is hidden as a
// pattern or PIN but shown openly as mileage.
TEST_F(RepairsTest, TheUnlockCodeStaysHiddenUntilAskedUnlessItIsMileage) {
    struct Case {
        QString kind;
        QString label;
        bool masked;
    };
    const QList<Case> cases = {
        {QStringLiteral("celulares"), QStringLiteral("Patrón o PIN"), true},
        {QStringLiteral("general"), QStringLiteral("Patrón o PIN"), true},
        {QStringLiteral("taller"), QStringLiteral("Kilometraje"), false},
    };
    // One repair serves all three kinds; only the kind changes, and it is set before the page is
    // built.
    const qint64 id = addRepair({.unlockCode = QStringLiteral("85,400")});
    for (const Case& c : cases) {
        useKind(c.kind);
        showPage();
        RepairDetailPage* detail = openDetail(id);
        ASSERT_NE(detail, nullptr);
        const std::optional<AppLabel*> value = factValue(detail, c.label);
        ASSERT_TRUE(value.has_value()) << c.kind.toStdString();
        // Compares two booleans: the full value may be readable exactly when the case is not
        // masked.
        EXPECT_EQ((*value)->fullText() == QStringLiteral("85,400"), !c.masked)
            << c.kind.toStdString();
        EXPECT_EQ(detail->revealButton() != nullptr, c.masked);
        EXPECT_FALSE(visibleTexts(detail).contains(QStringLiteral("85,400")) && c.masked);
        if (c.masked) {
            QTest::mouseClick(detail->revealButton(), Qt::LeftButton);
            // Reads the same label pointer taken before the click, so revealing has to change its
            // text in place rather than build a new row.
            EXPECT_EQ((*value)->fullText(), QStringLiteral("85,400"));
            EXPECT_EQ(detail->revealButton()->text(), QStringLiteral("Ocultar"));
        }
        delete host;
        host = nullptr;
    }
}

// Deleting the row behind an open sheet stands for a removal made elsewhere; the next load finds
// nothing, and the sheet has to leave the page.
TEST_P(RepairsOnBoth, ASheetWhoseRepairWasRemovedClosesItself) {
    const qint64 id = addRepair({});
    const qint64 other = addRepair({.brand = QStringLiteral("Otro"), .model = {}});
    showPage();
    RepairDetailPage* detail = openDetail(id);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->repair()->reference, QStringLiteral("REP-00001"));
    company.db().execute(QStringLiteral("DELETE FROM repairs WHERE id = ?"), {id});
    detail->load();
    EXPECT_TRUE(waitUntil([this] { return page->pushedPage() == nullptr; }));
    // The list refreshes separately from the closing, so it gets its own wait, until only the
    // other repair remains.
    EXPECT_TRUE(waitUntil([this, other] {
        return page->settled() && page->entries().size() == 1 &&
               page->entries().first().repair.id == other;
    }));
}

// Crosses the breakpoint in both directions on one living sheet, 1366 to 900 and back, so widgets
// moved between layouts must survive the move.
TEST_F(RepairsTest, TheNextStepsStayBesideTheAccountAcrossLayouts) {
    const qint64 id = addRepair({});
    showPage(1366, 768);
    RepairDetailPage* detail = openDetail(id);
    ASSERT_NE(detail, nullptr);
    // Taken once before any resize; the checks below follow this same widget through each layout.
    QWidget* holder = detail->actionsSlot()->parentWidget();
    for (const int width : {900, 1366}) {
        host->resize(width, 768);
        settleLayouts();
        EXPECT_EQ(detail->twoColumns(), width > 1000) << width;
        ASSERT_NE(detail->nextSteps(), nullptr);
        EXPECT_TRUE(detail->nextSteps()->isVisible()) << width;
        // A widget that loses its parent becomes a top-level window in Qt, so this catches a
        // holder left out of the new layout.
        EXPECT_FALSE(holder->isWindow()) << width;
        QWidget* account = detail->findChild<QWidget*>(QStringLiteral("La cuenta"));
        ASSERT_NE(account, nullptr);
        // Both positions are mapped to the sheet because the two widgets may have different
        // parents, whose own coordinates could not be compared.
        EXPECT_GT(holder->mapTo(detail, QPoint()).y(), account->mapTo(detail, QPoint()).y())
            << width;
    }
}
