/*
 * Drives the shared kit widgets as a user would: a test builds a control, often hands it to
 * showHost with a window width, then clicks, types or resizes and reads back geometry, state or
 * recorded callbacks. Widths of 390, 420 and 599 stand for a phone, and 600 and up for a wide
 * window. Qt delivers resizes and layout passes as events, so qWait or settleLayouts runs between
 * a resize and the checks that depend on it. Callbacks write to locals captured by reference,
 * which have to outlive the clicks.
 */
#include "kit_fixture.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/layout/empty_hint.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using KitControls = KitTest;

// Counts pixels with alpha above 128, so faint antialiased edges do not count as ink.
TEST_F(KitControls, IconsAreDrawnFromTheirMaterialNames) {
    const QImage cart =
        AppIcon::pixmap(QStringLiteral("shopping_cart"), Qt::black, 24, 1).toImage();
    const QImage bin = AppIcon::pixmap(QStringLiteral("delete"), Qt::black, 24, 1).toImage();
    int inked = 0;
    for (int y = 0; y < cart.height(); ++y)
        for (int x = 0; x < cart.width(); ++x)
            inked += qAlpha(cart.pixel(x, y)) > 128 ? 1 : 0;
    // One glyph, not the letters of its name squeezed into 24 px.
    EXPECT_GT(inked, 60);
    // A fallback box drawn for every unknown name could pass the ink count, but two such boxes
    // would be equal.
    EXPECT_NE(cart, bin);
}

TEST_F(KitControls, ThemeHasTheKitRolesInBothBrightnesses) {
    EXPECT_EQ(AppTheme::light().softSurface, QColor(0xEE, 0xF2, 0xF8));
    EXPECT_EQ(AppTheme::dark().softSurface, QColor(0x1B, 0x28, 0x38));
    // These four roles must have the same value in both palettes, unlike softSurface above.
    for (const AppColors* colors : {&AppTheme::light(), &AppTheme::dark()}) {
        EXPECT_EQ(colors->danger, QColor(0xF4, 0x3F, 0x5E));
        EXPECT_EQ(colors->success, QColor(0x16, 0xA3, 0x4A));
        EXPECT_EQ(colors->warning, QColor(0xF5, 0x9E, 0x0B));
        EXPECT_EQ(colors->teal, QColor(0x14, 0xB8, 0xA6));
    }
    // The caption is built before the theme switch and kept alive, so the second stylesheet check
    // covers an existing label and not a new one. The first check needs the theme whose muted
    // colour is #5b6b80 to be current when the test starts.
    AppLabel caption(QStringLiteral("Promedio"), {12, 400, AppColorRole::muted});
    EXPECT_TRUE(caption.styleSheet().contains(QStringLiteral("#5b6b80")));
    applyKitTheme(true);
    EXPECT_EQ(AppTheme::color(AppColorRole::muted), QColor(0x93, 0xA4, 0xB8));
    EXPECT_TRUE(caption.styleSheet().contains(QStringLiteral("#93a4b8")))
        << "controls restyle themselves when the theme changes";
    // 0.12 of 255 is 30.6, so the expected 31 also pins rounding; cutting off the fraction would
    // give 30.
    EXPECT_EQ(AppTheme::tint(AppTheme::colors().accent, 0.12).alpha(), 31);
}

// Compact needs both a width below 600 and at least one action. 599 with an action is compact, 599
// without one stays full, and 600 with one is already full, so the limit itself belongs to the
// wide side.
TEST_F(KitControls, PageHeaderTurnsCompactOnlyOnAPhoneWithActions) {
    struct Case {
        int width;
        bool withAction;
        bool compact;
    };
    for (const Case& c : {Case{599, true, true}, Case{599, false, false}, Case{600, true, false},
                          Case{1366, true, false}}) {
        QList<QWidget*> actions;
        if (c.withAction)
            actions << new QPushButton(QStringLiteral("Nuevo"));
        auto* header = new AppPageHeader(QStringLiteral("inventory_2"), QStringLiteral("Productos"),
                                         QStringLiteral("Catálogo"), actions);
        QWidget* host = showHost(header, c.width, 400);
        EXPECT_EQ(header->isCompact(), c.compact) << c.width << " " << c.withAction;
        const auto* tile = header->findChild<AppIconTile*>();
        EXPECT_EQ(tile->width(), c.compact ? 44 : 52);
        if (c.withAction) {
            QWidget* action = actions.first();
            // Mapped into the header's coordinates, because the action may sit inside an inner
            // container whose own origin would make its y meaningless here.
            const QPoint actionAt = action->mapTo(header, QPoint(0, 0));
            // Compact: the action sits under the title; full: beside it.
            EXPECT_EQ(actionAt.y() > tile->geometry().bottom(), c.compact);
        }
        host->close();
    }
}

// One header is taken through 1000, 420 and 800 px, so the switch has to work in both directions
// on a live widget, not just at construction. Visibility is checked after each move because
// QWidget::setParent hides a widget until it is shown again.
TEST_F(KitControls, PageHeaderFollowsTheWindowAcrossThePhoneWidth) {
    auto* action = new QPushButton(QStringLiteral("Nuevo"));
    auto* header = new AppPageHeader(QStringLiteral("inventory_2"), QStringLiteral("Productos"),
                                     QString(), {action});
    QWidget* host = showHost(header, 1000, 400);
    EXPECT_FALSE(header->isCompact());
    host->resize(420, 400);
    // Runs the event loop so that the resize reaches the header before its mode is read.
    QTest::qWait(10);
    EXPECT_TRUE(header->isCompact());
    EXPECT_TRUE(action->isVisible()) << "the action moves, it is not lost";
    host->resize(800, 400);
    QTest::qWait(10);
    EXPECT_FALSE(header->isCompact());
    EXPECT_TRUE(action->isVisible());
}

// Direction comes from the raw percent and not from the rounded text: 0 and -0.4 both read "0%",
// yet 0 counts as a rise and -0.4 as a fall. The sign is dropped from the text, so -12.6 rounds to
// "13%" and the arrow and colour alone tell that it fell.
TEST_F(KitControls, DeltaShowsTheWholeAbsolutePercentWithDirectionAndColour) {
    struct Case {
        double percent;
        QString shown;
        bool rise;
    };
    for (const Case& c :
         {Case{-12.6, QStringLiteral("13%"), false}, Case{0, QStringLiteral("0%"), true},
          Case{-0.4, QStringLiteral("0%"), false}, Case{250, QStringLiteral("250%"), true},
          Case{12.4, QStringLiteral("12%"), true}}) {
        AppDelta delta(c.percent, QStringLiteral("vs. ayer"));
        const auto* number = delta.findChild<AppLabel*>(QStringLiteral("deltaNumber"));
        EXPECT_EQ(number->text(), c.shown) << c.percent;
        EXPECT_EQ(delta.isRise(), c.rise) << c.percent;
        EXPECT_EQ(delta.arrowIcon(),
                  c.rise ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"));
        const QString colour =
            AppTheme::css(c.rise ? AppTheme::colors().successText : AppTheme::colors().dangerText);
        EXPECT_TRUE(number->styleSheet().contains(colour)) << c.percent;
    }
}

// Both cards are given the caption "ayer"; when a delta is passed as well it takes precedence and
// captionLabel() is null, so callers must check it before use.
TEST_F(KitControls, StatCardWithDeltaLeavesOutTheCaption) {
    AppStatCard withDelta(QStringLiteral("payments"), QStringLiteral("Ventas"),
                          QStringLiteral("L 5.00"), QStringLiteral("ayer"), AppColorRole::accent,
                          new AppDelta(3, QStringLiteral("vs. ayer")));
    EXPECT_EQ(withDelta.captionLabel(), nullptr);
    EXPECT_NE(withDelta.findChild<AppDelta*>(), nullptr);
    AppStatCard withCaption(QStringLiteral("payments"), QStringLiteral("Ventas"),
                            QStringLiteral("L 5.00"), QStringLiteral("ayer"), AppColorRole::accent);
    ASSERT_NE(withCaption.captionLabel(), nullptr);
    EXPECT_EQ(withCaption.captionLabel()->text(), QStringLiteral("ayer"));
}

// kStackedBelow is an exclusive limit: one pixel less stacks the card, the exact value keeps the
// icon beside the texts.
TEST_F(KitControls, ANarrowStatCardPutsItsIconAboveTheTexts) {
    const struct {
        int width;
        bool stacked;
    } cases[] = {{AppStatCard::kStackedBelow - 1, true}, {AppStatCard::kStackedBelow, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        AppStatCard card(QStringLiteral("payments"), QStringLiteral("Se perdió en el camino"),
                         QStringLiteral("L 15.00"), QStringLiteral("Al costo"),
                         AppColorRole::danger);
        card.resize(c.width, 200);
        card.show();
        settleLayouts();
        EXPECT_EQ(card.stacked(), c.stacked);
        auto* tile = card.findChild<AppIconTile*>();
        ASSERT_NE(tile, nullptr);
        const QWidget* label = card.findChild<AppLabel*>();
        // Stacked means the tile ends above the first label's top edge; side by side, the two
        // overlap vertically and the comparison is false.
        EXPECT_EQ(tile->geometry().bottom() < label->geometry().top(), c.stacked);
    }
}

// The control does not change its own selection on a tap. It reports the value through the
// callback, and the highlight moves when the caller answers with setCurrent.
TEST_F(KitControls, SegmentedReportsTapsAndShowsOnlyTheCallersChoice) {
    QList<QVariant> reported;
    auto* segmented =
        new AppSegmented({{QStringLiteral("Todos"), 0},
                          {QStringLiteral("Activos"), 1},
                          {QStringLiteral("Sin stock"), 2}},
                         1, [&reported](const QVariant& value) { reported << value; });
    QWidget* host = showHost(segmented, 800, 200);
    // Reads the flags afresh on each call, giving one entry per segment in display order.
    const auto selected = [segmented] {
        QList<bool> flags;
        for (QAbstractButton* segment : segmented->segments())
            flags << static_cast<AppSegmentButton*>(segment)->isSelected();
        return flags;
    };
    EXPECT_EQ(selected(), (QList<bool>{false, true, false}));

    // Value 1 is current, so the first tap asks for a change and the second lands on the segment
    // already selected.
    QTest::mouseClick(segmented->segments()[2], Qt::LeftButton);
    QTest::mouseClick(segmented->segments()[1], Qt::LeftButton);
    EXPECT_EQ(reported, (QList<QVariant>{2, 1})) << "a tap on the selected one is reported too";
    EXPECT_EQ(selected(), (QList<bool>{false, true, false}))
        << "the control keeps the caller's value";

    segmented->setCurrent(2);
    EXPECT_EQ(selected(), (QList<bool>{false, false, true}));
    // No option carries the value 7, so nothing is highlighted; the previous choice is not kept.
    segmented->setCurrent(7);
    EXPECT_EQ(selected(), (QList<bool>{false, false, false}));
    host->close();
}

// Going phone, wide, phone shows that stacking is undone and can be applied again to the same
// buttons.
TEST_F(KitControls, TabsStackEachTimeTheWindowCrossesThePhoneWidth) {
    auto* tabs = new AppTabRow({{QStringLiteral("person"), QStringLiteral("Datos")},
                                {QStringLiteral("lock"), QStringLiteral("Permisos")}},
                               0, {});
    QWidget* host = showHost(tabs, 800, 300);
    QAbstractButton* tab = tabs->tabs().first();
    // Baseline taken in the wide layout; every later height is compared with it, so it has to be
    // read before the first resize.
    const int wide = tab->sizeHint().height();
    for (const bool phone : {true, false, true}) {
        SCOPED_TRACE(phone);
        host->resize(phone ? 390 : 800, 300);
        settleLayouts();
        EXPECT_EQ(tab->sizeHint().height() > wide, phone) << "the icon stands over the label";
        // The 8 px leave the unstacked row a little room beyond its tab's height, while a stacked
        // row has to exceed that allowance.
        EXPECT_EQ(tabs->height() > wide + 8, phone) << "the row grows with its tabs";
    }
    host->close();
}

// A new control is built for each width, so this covers the padding chosen when first shown, not a
// change on resize.
TEST_F(KitControls, SegmentsShownInAPhoneWindowTakeLessPadding) {
    int widths[2] = {};
    for (const bool phone : {false, true}) {
        auto* segmented =
            new AppSegmented({{QStringLiteral("Todos"), 0}, {QStringLiteral("Activos"), 1}}, 0, {});
        QWidget* host = showHost(segmented, phone ? 390 : 800, 200);
        // The bool serves as the index: widths[0] holds the wide window's value and widths[1] the
        // phone's.
        widths[phone] = segmented->segments().first()->sizeHint().width();
        host->close();
    }
    EXPECT_EQ(widths[false] - widths[true], 8);
}

// Both tappables get a click, but one tap is counted, so the one with an empty callback has to
// take its click without effect.
TEST_F(KitControls, TappableReactsAndShowsTheHandOnlyWithACallback) {
    int taps = 0;
    auto* inert = new AppTappable({}, new AppLabel(QStringLiteral("Sin acción")));
    auto* live = new AppTappable([&taps] { ++taps; }, new AppLabel(QStringLiteral("Abrir")));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(inert);
    layout->addWidget(live);
    QWidget* host = showHost(column, 400, 200);
    QTest::mouseClick(inert, Qt::LeftButton);
    // Qt sets this attribute when a widget is given a cursor of its own. Asking for cursor()
    // instead would return the one inherited from the parent.
    EXPECT_FALSE(inert->testAttribute(Qt::WA_SetCursor));
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(live->cursor().shape(), Qt::PointingHandCursor);
    host->close();
}

// An empty callback is what disables the button; no separate enabled flag is passed.
TEST_F(KitControls, PrimaryButtonIsDisabledWithoutAnAction) {
    int presses = 0;
    AppPrimaryButton none(QStringLiteral("check"), QStringLiteral("Agregar"), {});
    EXPECT_FALSE(none.isEnabled());
    AppPrimaryButton live(QStringLiteral("check"), QStringLiteral("Agregar"),
                          [&presses] { ++presses; });
    live.show();
    QTest::mouseClick(&live, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

// The callback gets the whole text after each keystroke, hence "a" and then "ab", not the single
// letters.
TEST_F(KitControls, SearchFieldReportsEveryChangeAndTakesFocusWhenAsked) {
    QStringList changes;
    auto* field = new AppSearchField(
        QStringLiteral("Buscar..."), [&changes](const QString& text) { changes << text; }, true);
    QWidget* host = showHost(field, 600, 100);
    // A widget reports focus once its window is active, which takes some turns of the event loop.
    QTest::qWait(20);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_EQ(field->height(), 46);
    host->close();
}

// Two conditions are needed for the scrolling row: a phone width and at least one filter.
TEST_F(KitControls, FilterBarPutsFiltersUnderTheSearchOnlyOnAPhone) {
    auto* alone = new AppFilterBar(new AppSearchField(QStringLiteral("Buscar")));
    QWidget* host = showHost(alone, 390, 200);
    EXPECT_FALSE(alone->filtersScroll()) << "no filters: the search alone";
    host->close();

    auto* bar = new AppFilterBar(new AppSearchField(QStringLiteral("Buscar")),
                                 {new QPushButton(QStringLiteral("Hoy"))});
    host = showHost(bar, 390, 200);
    EXPECT_TRUE(bar->filtersScroll());
    host->resize(900, 200);
    QTest::qWait(10);
    EXPECT_FALSE(bar->filtersScroll());
    host->close();
}

// Hiding or showing a filter from outside must change the bar's size hint at once, as no event
// loop turn runs in between. The trip to 900 px and back then moves the hidden button between the
// two arrangements, which must not make it visible again.
TEST_F(KitControls, FilterBarLeavesNoEmptyRowWhileEveryFilterIsHidden) {
    auto* save = new QPushButton(QStringLiteral("Guardar"));
    auto* bar = new AppFilterBar(new AppSearchField(QStringLiteral("Buscar")), {save});
    QWidget* host = showHost(bar, 390, 200);
    const int withFilter = bar->sizeHint().height();
    save->hide();
    EXPECT_LT(bar->sizeHint().height(), withFilter);
    host->resize(900, 200);
    QTest::qWait(10);
    host->resize(390, 200);
    QTest::qWait(10);
    // The mode follows the width and not the filter's visibility, so it is still the scrolling one
    // with its sole filter hidden.
    EXPECT_TRUE(bar->filtersScroll());
    EXPECT_LT(bar->sizeHint().height(), withFilter) << "still hidden after moving between rows";
    save->show();
    EXPECT_EQ(bar->sizeHint().height(), withFilter);
    EXPECT_TRUE(save->isVisible());
    host->close();
}

// At 390 px the child is held at 900 px and scrolled; at 1200 px there is room, so the limit is
// lifted.
TEST_F(KitControls, WideTableScrollsOnlyOnAPhone) {
    auto* child = new QWidget;
    child->setMinimumHeight(40);
    auto* wide = new AppWideTable(child, 900);
    QWidget* host = showHost(wide, 390, 300);
    EXPECT_TRUE(wide->scrolls());
    EXPECT_EQ(child->width(), 900);
    host->resize(1200, 300);
    QTest::qWait(10);
    EXPECT_FALSE(wide->scrolls());
    // QWIDGETSIZE_MAX is Qt's value for no maximum. A leftover limit of 900 would stop the table
    // from filling a wider window.
    EXPECT_EQ(child->maximumWidth(), QWIDGETSIZE_MAX) << "the width is no longer forced";
    host->close();
}

TEST_F(KitControls, InputDecorationLabelPrefixAndHelper) {
    // An empty label text creates no label widget, so label() is null and callers have to allow
    // for it.
    auto* plain = appInput(new QLineEdit, QString());
    EXPECT_EQ(plain->label(), nullptr);
    // This one never gets a host or parent, so the test deletes it itself.
    delete plain;

    auto* money = appInput(new QLineEdit, QStringLiteral("Precio"),
                           {.helper = QStringLiteral("Con ISV"), .prefix = QStringLiteral("L ")});
    QWidget* host = showHost(money, 400, 120);
    QTest::keyClicks(money->field(), QStringLiteral("12.50"));
    EXPECT_EQ(money->field()->text(), QStringLiteral("12.50"))
        << "the prefix is not part of the text";
    // The prefix is a widget of its own beside the typed text, so the field's left margin has to
    // be about as wide as the prefix, within 2 px, or the text would run beneath it.
    EXPECT_GE(money->field()->textMargins().left(), money->prefix()->width() - 2);
    EXPECT_LT(money->prefix()->geometry().right(), money->field()->width() / 2);
    host->close();
}

// Counting AppLabels tells whether an empty subtitle line is left behind: one for the title alone,
// two with a subtitle. The hint is given one sentence and an icon, and adds the second sentence
// itself.
TEST_F(KitControls, EmptyStateAndHintLines) {
    AppEmptyState withoutSubtitle(QStringLiteral("inventory_2"), QStringLiteral("Sin productos"));
    EXPECT_EQ(withoutSubtitle.findChildren<AppLabel*>().size(), 1);
    AppEmptyState withSubtitle(QStringLiteral("inventory_2"), QStringLiteral("Sin productos"),
                               QStringLiteral("Agregá el primero."));
    EXPECT_EQ(withSubtitle.findChildren<AppLabel*>().size(), 2);
    EmptyHint hint(QStringLiteral("Todavía no hay marcas."), QStringLiteral("sell"));
    QStringList texts;
    for (const AppLabel* label : hint.findChildren<AppLabel*>())
        texts << label->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Todavía no hay marcas."),
                                  QStringLiteral("Usá el botón de arriba para agregar.")}));
}

// No value, an empty string, blanks and a provider that throws all count as no sample kind. The
// exception must be caught inside the banner, because Qt does not support exceptions passing
// through its event loop.
TEST_F(KitControls, DemoBannerShowsOnlyForAStoredSampleKind) {
    struct Case {
        DemoBanner::SeededRubro provider;
        bool shown;
    };
    const QList<Case> cases{
        {[] { return std::optional<QString>(); }, false},
        {[] { return std::optional<QString>(QString()); }, false},
        {[] { return std::optional<QString>(QStringLiteral("   ")); }, false},
        {[]() -> std::optional<QString> { throw std::runtime_error("no database"); }, false},
        {[] { return std::optional<QString>(QStringLiteral("ferreteria")); }, true},
    };
    for (const Case& c : cases) {
        int resets = 0;
        auto* banner = new DemoBanner(
            c.provider, [&resets] { ++resets; }, QMargins(16, 8, 16, 8));
        QWidget* host = showHost(banner, 1000, 300);
        // The banner asks its provider on a later turn of the event loop, so visibility means
        // nothing until that turn has run.
        QTest::qWait(10);
        EXPECT_EQ(banner->resetButton()->isVisible(), c.shown);
        if (c.shown) {
            QTest::mouseClick(banner->resetButton(), Qt::LeftButton);
            EXPECT_EQ(resets, 1);
        } else {
            EXPECT_EQ(banner->sizeHint().height(), 0) << "a hidden banner takes no space";
        }
        host->close();
    }
}

// The pending check must end with the banner: if it still ran after the delete, it would work on a
// destroyed object, and the provider's count would show it.
TEST_F(KitControls, DemoBannerGoneBeforeItsCheckDoesNothing) {
    int asked = 0;
    auto* banner = new DemoBanner(
        [&asked] {
            ++asked;
            return std::optional<QString>(QStringLiteral("farmacia"));
        },
        {});
    QWidget host;
    banner->setParent(&host);
    host.show();  // the check is now due, on the next turn of the event loop
    // Deleting a child takes it off its parent's list, so the host on the stack will not delete it
    // a second time.
    delete banner;
    QTest::qWait(10);
    EXPECT_EQ(asked, 0);
}

}  // namespace
