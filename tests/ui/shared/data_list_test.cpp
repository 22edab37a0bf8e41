/*
 * Exercises AppDataList, which shows the same rows as a table or as cards, depending on its width,
 * and reveals them fifty at a time. Most tests call show to put a list of numbered products in a
 * host window, then act on it by resizing, pressing the button, clicking cells or setting new
 * rows. They read the outcome from the footer, the model and the geometry of the views. The last
 * ones paint single cells into images or measure the cards.
 */
#include "kit_fixture.h"

#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_label.h"

#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Item {
    int number;
    QString name;
};

// Numbers start at 1, so the row at index 1 is Producto 2.
QList<Item> items(int count) {
    QList<Item> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({i + 1, QStringLiteral("Producto %1").arg(i + 1)});
    return rows;
}

// The columns cover the ways to take up width: flex 3, a fixed 120, and flex 1 twice. Precio is
// aligned to the right, and Interno is left out of the cards but kept in the table.
QList<AppColumn<Item>> columns() {
    return {
        {QStringLiteral("Nombre"), [](const Item& i) { return AppCell{i.name}; }, 3, std::nullopt,
         false, true},
        {QStringLiteral("Código"), [](const Item& i) { return AppCell{QString::number(i.number)}; },
         1, 120.0},
        {QStringLiteral("Precio"),
         [](const Item& i) { return AppCell{QString::number(i.number * 2)}; }, 1, std::nullopt,
         true},
        {QStringLiteral("Interno"), [](const Item&) { return AppCell{QStringLiteral("x")}; }, 1,
         std::nullopt, false, false, true},
    };
}

class DataList : public KitTest {
protected:
    // Each call makes a fresh list and host and points the fixture at them, so the helpers below
    // speak of the latest one. The rows are set before the list is first shown.
    AppDataList<Item>* show(int rows, int width = 1200) {
        list_ = new AppDataList<Item>(columns());
        list_->setRows(items(rows));
        host_ = showHost(list_, width, 800);
        return list_;
    }

    // What the footer says, or empty when it is hidden.
    QString footer() const {
        // Joins the count and the button into one text, so a single comparison also tells whether
        // the button is there.
        if (!list_->countLabel()->isVisible())
            return {};
        QString text = list_->countLabel()->text();
        if (list_->moreButton()->isVisible())
            text += QStringLiteral(" | ") + list_->moreButton()->text();
        return text;
    }

    void pressMore() { QTest::mouseClick(list_->moreButton(), Qt::LeftButton); }

    AppDataList<Item>* list_ = nullptr;
    QWidget* host_ = nullptr;
};

TEST_F(DataList, PagesByFifty) {
    struct Case {
        int rows;
        QStringList footers;  // at first and after each press of the button
    };
    // The button offers the smaller of 50 and what is left: 120 rows go 50, 100, 120, and the
    // second press offers 20. Exactly 50 rows need no footer, while a list that was opened to its
    // end keeps its count without the button.
    const QList<Case> cases{
        {50, {QString()}},
        {51,
         {QStringLiteral("Mostrando 50 de 51 | Ver 1 más"), QStringLiteral("Mostrando 51 de 51")}},
        {120,
         {QStringLiteral("Mostrando 50 de 120 | Ver 50 más"),
          QStringLiteral("Mostrando 100 de 120 | Ver 20 más"),
          QStringLiteral("Mostrando 120 de 120")}},
    };
    for (const Case& c : cases) {
        show(c.rows);
        for (qsizetype step = 0; step < c.footers.size(); ++step) {
            EXPECT_EQ(footer(), c.footers[step]) << c.rows << " rows, step " << step;
            EXPECT_EQ(list_->table()->model()->rowCount(), list_->shownCount());
            // The last footer of each case has no button, so nothing is pressed after it.
            if (list_->moreButton()->isVisible())
                pressMore();
        }
        host_->close();
    }
}

TEST_F(DataList, ANewListOfAnotherLengthStartsAgainAtFifty) {
    show(300);
    pressMore();
    pressMore();
    // The first fifty plus two presses make 150. Going through 40 rows and back to 300 must return
    // to 50, not to the 150 reached before.
    EXPECT_EQ(list_->shownCount(), 150);
    list_->setRows(items(40));
    EXPECT_EQ(list_->shownCount(), 40);
    EXPECT_EQ(footer(), QString());
    list_->setRows(items(300));
    EXPECT_EQ(footer(), QStringLiteral("Mostrando 50 de 300 | Ver 50 más"));
    pressMore();
    list_->setRows(items(300));  // same length: the count stays
    EXPECT_EQ(list_->shownCount(), 100);
}

TEST_F(DataList, TableFromSixHundredPixelsAndCardsBelow) {
    show(60, 599);
    EXPECT_TRUE(list_->cards()->isVisible());
    EXPECT_FALSE(list_->table()->isVisible());
    // One pixel more than the 599 above, so this is the exact width at which cards give way to the
    // table.
    host_->resize(600, 800);
    // Lets the event loop deliver the resize and its layout before the views are looked at.
    QTest::qWait(10);
    EXPECT_TRUE(list_->table()->isVisible());
    EXPECT_FALSE(list_->cards()->isVisible());
    EXPECT_EQ(list_->table()->model()->columnCount(), 4) << "the column hidden on cards stays";
    host_->resize(390, 800);
    QTest::qWait(10);
    EXPECT_TRUE(list_->cards()->isVisible());
    EXPECT_EQ(footer(), QStringLiteral("Mostrando 50 de 60 | Ver 10 más"));
}

TEST_F(DataList, NoRowsShowsTheEmptyControlOrNothing) {
    show(0);
    EXPECT_FALSE(list_->table()->isVisible());
    EXPECT_FALSE(list_->cards()->isVisible());
    EXPECT_EQ(footer(), QString());
    auto* empty = new AppEmptyState(QStringLiteral("inventory_2"), QStringLiteral("Sin productos"));
    // The list is already empty at this point, so the control has to appear at once, without
    // waiting for new rows.
    list_->setEmpty(empty);
    EXPECT_TRUE(empty->isVisible());
    list_->setRows(items(3));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(list_->table()->isVisible());
}

TEST_F(DataList, ColumnWidthsAndAlignment) {
    show(5, 1000);
    QHeaderView* header = list_->table()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(1), 120) << "a fixed width ignores the flex";
    // What the fixed column leaves is shared by flex, 3 + 1 + 1 = 5 parts: three for Nombre and
    // one each for Precio and Interno. The tolerance of 1 allows for rounding to whole pixels.
    const int free = list_->table()->viewport()->width() - 120;
    EXPECT_NEAR(header->sectionSize(0), free * 3 / 5, 1);
    EXPECT_NEAR(header->sectionSize(2), free * 1 / 5, 1);
    const auto alignment = [this](int column) {
        return list_->model()
            ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
            .value<Qt::Alignment>();
    };
    EXPECT_TRUE(alignment(2) & Qt::AlignRight);
    EXPECT_TRUE(alignment(0) & Qt::AlignLeft);
}

TEST_F(DataList, AColumnKeptWholeFitsItsWidestCellOrTheListTurnsToCards) {
    const QString number = QStringLiteral("000-001-01-00000077");
    // By flex alone Nº would get one part in seven, 100 of 700 pixels. Its last flag asks for the
    // column to be kept whole, which the other two do not.
    const QList<AppColumn<Item>> kept{
        {QStringLiteral("Nº"),
         [number](const Item&) {
             return AppCell{number, AppColorRole::text, true};
         },
         1, std::nullopt, false, true, false, true},
        {QStringLiteral("Nombre"), [](const Item& i) { return AppCell{i.name}; }, 3},
        {QStringLiteral("Cliente"), [](const Item& i) { return AppCell{i.name}; }, 3},
    };
    struct Case {
        int width;
        bool cards;
    };
    for (const Case c : {Case{1000, false}, Case{700, false}, Case{340, true}}) {
        auto* list = new AppDataList<Item>(kept);
        list->setRows(items(3));
        // Wider than a phone, so only the columns decide between table and cards.
        QWidget* host = showHost(new QWidget, 1200, 800);
        // Changing the parent hides a widget, hence the show below. The geometry is set by hand so
        // that the list can be narrower than its host.
        list->setParent(host);
        list->setGeometry(0, 0, c.width, 600);
        list->show();
        settleLayouts();
        EXPECT_EQ(list->showsCards(), c.cards) << c.width;
        if (!c.cards) {
            // Measured with the same cell settings and font as the table uses, plus the padding on
            // both sides of the text.
            const int need =
                AppCell{number, AppColorRole::text, true}.width(list->table()->font()) +
                2 * AppTableDelegate::kCellPadding;
            EXPECT_GE(list->table()->horizontalHeader()->sectionSize(0), need) << c.width;
        }
        host->close();
    }
}

TEST_F(DataList, TapsReachTheRowAndItsActionsSeparately) {
    show(5);
    QStringList events;
    list_->setOnTap(
        [&events](const Item& item) { events << QStringLiteral("abrir ") + item.name; });
    list_->setActions([&events](const Item& item) {
        return QList<AppListAction>{
            {QStringLiteral("delete"), QStringLiteral("Eliminar"), AppColorRole::danger,
             [&events, item] { events << QStringLiteral("borrar ") + item.name; }}};
    });
    QTableView* table = list_->table();
    const QRect second = table->visualRect(table->model()->index(1, 0));
    // Item views take mouse events on their viewport, and visualRect gives positions in its
    // coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    // The four data columns are 0 to 3, so 4 is the column that the actions add at the end.
    const QRect actions = table->visualRect(table->model()->index(2, 4));
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {},
        QPoint(actions.right() - AppTableDelegate::kCellPadding - 16, actions.center().y()));
    // The press on the action of the third row must not count as a tap on that row too, or "abrir
    // Producto 3" would be listed as well.
    EXPECT_EQ(events, (QStringList{QStringLiteral("abrir Producto 2"),
                                   QStringLiteral("borrar Producto 3")}));
}

// No tap handler is set here, so the pointer must not turn into a hand that promises one.
TEST_F(DataList, RowsWithoutOnTapDoNotReact) {
    show(5);
    QTableView* table = list_->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    EXPECT_NE(table->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DataList, AHundredThousandRowsBuildOnlyWhatIsShown) {
    show(100000);
    EXPECT_EQ(list_->model()->rowCount(), 50);
    // Twenty rounds of fifty on top of the first fifty give 1050 rows in the model, out of the
    // 100000 the list holds.
    for (int i = 0; i < 20; ++i)
        list_->showMore();
    EXPECT_EQ(list_->model()->rowCount(), 1050);
    EXPECT_EQ(footer(), QStringLiteral("Mostrando 1050 de 100000 | Ver 50 más"));
    // The table is as tall as all its shown rows together, so its height grows with each round.
    EXPECT_EQ(list_->table()->height(), 42 + 1050 * AppTableDelegate::kRowHeight);
    EXPECT_TRUE(list_->findChildren<AppLabel*>().size() < 5) << "rows are drawn, not built";
}

}  // namespace

TEST_F(DataList, APillStaysInsideItsColumn) {
    const QRect area(10, 0, 70, 40);
    // The pill is drawn once at the full 70 pixels and once at 40, where it has to give way.
    for (const int width : {70, 40}) {
        QImage canvas(200, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        AppCell cell{QStringLiteral("Completada"), AppColorRole::success, false, true,
                     QStringLiteral("check")};
        cell.paint(painter, QRect(area.left(), 0, width, 40), Qt::AlignLeft, QFont());
        // Painting must be over before the pixels are read.
        painter.end();
        // From the right edge of the column on, at x 80 or 50, every pixel must still be fully
        // transparent, as the canvas was filled.
        for (int x = area.left() + width; x < canvas.width(); ++x)
            for (int y = 0; y < canvas.height(); ++y)
                ASSERT_EQ(qAlpha(canvas.pixel(x, y)), 0) << "painted at x " << x << " in " << width;
    }
}

TEST_F(DataList, ATextWithALineBreakIsDrawnOnOneLine) {
    const auto drawn = [](const AppCell& cell) {
        QImage canvas(300, 60, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        cell.paint(painter, QRect(0, 0, 300, 60), Qt::AlignLeft, QFont());
        return canvas;
    };
    // Images are compared pixel by pixel: a lone \n and the pair \r\n must each be drawn as
    // exactly one space, in the text and in the subtitle.
    EXPECT_EQ(drawn(AppCell{.text = QStringLiteral("Caja 1\ntarde"),
                            .subtitle = QStringLiteral("2.50%\r\nsobre")}),
              drawn(AppCell{.text = QStringLiteral("Caja 1 tarde"),
                            .subtitle = QStringLiteral("2.50% sobre")}));
}

// A list shown after its first rows arrive (a page's first read) lays its
// cards out at the height measured for them.
TEST_F(DataList, CardsMeasuredTallerFillTheListToItsEnd) {
    auto* list = new AppDataList<Item>({
        {.header = QStringLiteral("Nombre"),
         .cell =
             [](const Item& i) {
                 return AppCell{
                     .text = i.name,
                     .subtitle = i.number > 3 ? QStringLiteral("segunda línea") : QString()};
             },
         .cardTitle = true},
        {.header = QStringLiteral("Código"),
         .cell = [](const Item& i) { return AppCell{QString::number(i.number)}; }},
    });
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(list);
    // Hidden before its host is shown, so the list gets its rows only after the first layout has
    // passed it by. At 420 pixels wide it shows cards.
    list->hide();
    host_ = showHost(holder, 420, 800);
    settleLayouts();
    list->show();
    list->setRows(items(5));  // the fourth and fifth carry a second line
    settleLayouts();
    QListView* cards = list->cards();
    ASSERT_TRUE(cards->isVisible());
    const QRect last = cards->visualRect(cards->model()->index(4, 0));
    // The bottom of a QRect is its last row of pixels, so one is added to get the edge. Cards four
    // and five are taller than the first three, and a height reckoned from a plain card would miss
    // that.
    EXPECT_EQ(last.bottom() + 1, cards->height()) << "no empty band under the last card";
}
