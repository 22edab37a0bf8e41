/*
 * Shows one model through two views, a table and a list of cards, and keeps only the fitting one
 * visible. Changes of rows, callbacks, page or screen kind end in `refresh`, which decides between
 * the views, updates the footer and then fits heights and column widths. The model must be reset
 * or grown before that, because the heights and the measured columns count its rows. Resizing
 * takes a shorter path: the table's viewport refits the columns, and a full refresh follows only
 * when the table starts or stops being crowded.
 */
#include "ui/shared/lists/app_data_list_view.h"

#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_card_delegate.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kHeaderHeight = 42;
constexpr int kTableInset = 4;
// Below this a flex column shows little more than an ellipsis.
constexpr int kNarrowestFlexColumn = 100;

void quietView(QAbstractItemView* view) {
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, the viewport gets move events only while a mouse button is held down.
    view->setMouseTracking(true);
    view->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    view->viewport()->setAutoFillBackground(false);
}
}  // namespace

AppDataListView::AppDataListView(QList<AppColumnSpec> columns, QWidget* parent)
    : AppResponsiveWidget(parent), columns_(std::move(columns)) {
    // Gives `rowsChanged` a function to call until the owner of the source sets its own.
    source_.count = [] { return 0; };
    model_ = new AppDataListModel(&source_, &columns_, this);

    auto* layout = columnLayout(this, 10);

    tableCard_ = new AppBox(this);
    auto* cardLayout = new QVBoxLayout(tableCard_);
    cardLayout->setContentsMargins(kTableInset, kTableInset, kTableInset, kTableInset);
    table_ = new QTableView(tableCard_);
    quietView(table_);
    table_->setModel(model_);
    tableDelegate_ = new AppTableDelegate(&source_, &columns_, table_);
    table_->setItemDelegate(tableDelegate_);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(AppTableDelegate::kRowHeight);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFixedHeight(kHeaderHeight);
    AppTheme::follow(header, [header] {
        const AppTextStyle th = appTh();
        // The header's own font is the one its titles are drawn in, so what
        // measures it (a title's width) reads the same.
        QFont titles = header->font();
        titles.setPixelSize(static_cast<int>(std::lround(th.px)));
        titles.setWeight(static_cast<QFont::Weight>(th.weight));
        header->setFont(titles);
        header->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: transparent; %1 border: none;"
                           " border-bottom: 1px solid %2; padding: 0px 14px; }")
                .arg(th.css(), AppTheme::css(AppTheme::colors().line)));
    });
    // The viewport has its final width only after layout, so its resize events are what trigger
    // `fitColumns`, also when an earlier call found no width to share out.
    table_->viewport()->installEventFilter(this);
    cardLayout->addWidget(table_);
    layout->addWidget(tableCard_);

    cards_ = new QListView(this);
    quietView(cards_);
    cards_->setModel(model_);
    cardDelegate_ = new AppCardDelegate(&source_, &columns_, cards_);
    cards_->setItemDelegate(cardDelegate_);
    // The view takes one card's size for all of them, in line with `fitHeights`, which multiplies
    // a single card height by the number of rows.
    cards_->setUniformItemSizes(true);
    cards_->hide();
    layout->addWidget(cards_);

    footer_ = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(4, 0, 0, 0);
    count_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, footer_);
    footerRow->addWidget(count_);
    footerRow->addStretch();
    more_ = new QPushButton(footer_);
    more_->setProperty("variant", QStringLiteral("text"));
    // In a dialog, an auto-default button could be pressed by the Enter key.
    more_->setAutoDefault(false);
    more_->setCursor(Qt::PointingHandCursor);
    more_->setLayoutDirection(Qt::RightToLeft);  // the chevron after the label
    AppTheme::follow(more_, [this] {
        more_->setIcon(AppIcon::icon(QStringLiteral("expand_more"), AppTheme::colors().accent, 18));
    });
    connect(more_, &QPushButton::clicked, this, &AppDataListView::showMore);
    footerRow->addWidget(more_);
    layout->addWidget(footer_);
    layout->addStretch();
    // Runs last because it touches the widgets built above; with no rows yet it hides the table,
    // the cards and the footer.
    refresh();
}

// Takes ownership of `empty` and deletes the widget set before, so each call needs a new widget,
// or null to show nothing for an empty list.
void AppDataListView::setEmpty(QWidget* empty) {
    delete empty_;
    empty_ = empty;
    if (empty_) {
        empty_->setParent(this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, empty_);
    }
    refresh();
}

// Only refits the columns. Whether the table is crowded is judged again at the next `refresh`,
// which `setActions` brings about by calling `callbacksChanged` afterwards.
void AppDataListView::setActionsWidth(int width) {
    actionsWidth_ = width;
    fitColumns();
}

int AppDataListView::shownCount() const {
    return std::min(visibles_, total_);
}

QStringList AppDataListView::actionTips(int row) const {
    QStringList tips;
    if (source_.actions)
        for (const AppListAction& action : source_.actions(row))
            tips << action.tooltip;
    return tips;
}

bool AppDataListView::showsCards() const {
    return isPhone() || crowded_;
}

// `visibles_` moves in whole pages and may pass the total: with 120 rows it goes 50, 100, 150,
// while `shownCount` gives 50, 100, 120.
void AppDataListView::showMore() {
    visibles_ += kPageSize;
    model_->grow(shownCount());
    refresh();
}

// Rows replaced by the same number of rows keep the pages already opened: 120 rows with 100 shown
// still show 100, but a change to 119 rows goes back to 50.
void AppDataListView::rowsChanged() {
    const int count = source_.count();
    if (count != total_)
        visibles_ = kPageSize;
    total_ = count;
    model_->reset(shownCount());
    refresh();
}

// Setting or clearing the actions adds or removes a column, so the model is reset for the views to
// read the column count again.
void AppDataListView::callbacksChanged() {
    model_->reset(shownCount());
    const Qt::CursorShape cursor = source_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor;
    table_->viewport()->setCursor(cursor);
    cards_->viewport()->setCursor(cursor);
    refresh();
}

void AppDataListView::phoneChanged(bool) {
    refresh();
}

void AppDataListView::resizeEvent(QResizeEvent* event) {
    AppResponsiveWidget::resizeEvent(event);
    // Compares the last decision with a new one, so dragging the window's edge does not cause a
    // full refresh at each step.
    if (crowded_ != tableCrowded())
        refresh();
}

bool AppDataListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return AppResponsiveWidget::eventFilter(watched, event);
}

void AppDataListView::refresh() {
    // Has to come first, as `showsCards` reads it below.
    crowded_ = tableCrowded();
    const bool empty = total_ == 0;
    if (empty_)
        empty_->setVisible(empty);
    tableCard_->setVisible(!empty && !showsCards());
    cards_->setVisible(!empty && showsCards());
    // The footer depends on the total, not on what is hidden: with 120 of 120 shown the count
    // stays and only the button goes.
    footer_->setVisible(!empty && total_ > kPageSize);
    count_->setText(QStringLiteral("Mostrando %1 de %2").arg(shownCount()).arg(total_));
    const int hidden = total_ - shownCount();
    more_->setVisible(hidden > 0);
    // The label names what the next tap adds: with 100 of 120 shown it offers 20, with 50 of 120
    // it offers 50.
    more_->setText(QStringLiteral("Ver %1 más").arg(std::min(hidden, kPageSize)));
    fitHeights();
    fitColumns();
}

// The views have no scroll bars, so each is made as tall as all its shown rows together.
void AppDataListView::fitHeights() {
    const int rows = model_->rowCount();
    table_->setFixedHeight(kHeaderHeight + rows * AppTableDelegate::kRowHeight);
    cardDelegate_->measure(cards_->font(), rows);
    cards_->setFixedHeight(rows * (cardDelegate_->cardHeight() + AppCardDelegate::kGap));
    // The view keeps the size its first card had when it last laid them out:
    // cards measured taller since would leave the list short of its height.
    cards_->doItemsLayout();
}

int AppDataListView::actionsColumnWidth() const {
    const int title =
        table_->horizontalHeader()->fontMetrics().horizontalAdvance(source_.actionsHeader) +
        2 * AppTableDelegate::kCellPadding;
    // With `actionsWidth_` at 96, a title that needs 110 with its padding gives 110, and a list
    // without a title keeps 96.
    return source_.actionsHeader.isEmpty() ? actionsWidth_ : std::max(actionsWidth_, title);
}

int AppDataListView::titleWidth(int column) const {
    return table_->horizontalHeader()->fontMetrics().horizontalAdvance(columns_[column].header) +
           2 * AppTableDelegate::kCellPadding;
}

// Builds the cell of each shown row to measure it, so the cost grows with the pages opened. Rows
// not shown yet do not count, and the column may widen after `showMore`.
int AppDataListView::wholeWidth(int column) const {
    int widest =
        table_->horizontalHeader()->fontMetrics().horizontalAdvance(columns_[column].header);
    for (int row = 0; row < model_->rowCount(); ++row)
        widest = std::max(widest, source_.cell(row, column).width(table_->font()));
    return widest + 2 * AppTableDelegate::kCellPadding;
}

// Settles fixed, whole and actions columns first and shares the rest by flex. With 900 available
// and 300 settled, flex 3 and 2 split 600 into 360 and 240. Division rounds down, so a few pixels
// can stay unused. The actions column takes its share of the room but has no entry in the result.
QList<int> AppDataListView::columnWidths(int available) const {
    QList<int> widths(columns_.size(), 0);
    int fixed = model_->hasActionsColumn() ? actionsColumnWidth() : 0;
    int flexTotal = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        const AppColumnSpec& column = columns_[i];
        // A fixed column is never narrower than its title.
        if (column.width)
            widths[i] = std::max(static_cast<int>(std::lround(*column.width)), titleWidth(i));
        else if (column.whole)
            widths[i] = wholeWidth(i);
        else
            flexTotal += column.flex;
        // A flex column still has width 0 here and adds nothing.
        fixed += widths[i];
    }
    const int free = std::max(0, available - fixed);
    for (int i = 0; i < columns_.size(); ++i) {
        const AppColumnSpec& column = columns_[i];
        if (!column.width && !column.whole)
            widths[i] = flexTotal > 0 ? free * column.flex / flexTotal : 0;
    }
    return widths;
}

// Measures from the widget's own width, not the table's viewport, because the table is hidden
// while cards show. A list without a whole column is never crowded; its flex columns just shrink.
bool AppDataListView::tableCrowded() const {
    const int available = width() - 2 * kTableInset;
    const bool anyWhole = std::any_of(columns_.cbegin(), columns_.cend(),
                                      [](const AppColumnSpec& column) { return column.whole; });
    if (!anyWhole || available <= 0)
        return false;
    const QList<int> widths = columnWidths(available);
    int room = available - (model_->hasActionsColumn() ? actionsColumnWidth() : 0);
    int flexColumns = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].width || columns_[i].whole)
            room -= widths[i];
        else
            ++flexColumns;
    }
    // With 250 left, three flex columns would need 300 and cards show, while two need 200 and the
    // table stays. Without flex columns, only a negative rest counts as crowded.
    return room < flexColumns * kNarrowestFlexColumn || room < 0;
}

void AppDataListView::fitColumns() {
    const int available = table_->viewport()->width();
    if (available <= 0)
        return;
    const QList<int> widths = columnWidths(available);
    QHeaderView* header = table_->horizontalHeader();
    for (int i = 0; i < columns_.size(); ++i)
        header->resizeSection(i, widths[i]);
    // The actions column comes after the data columns, so its section index equals their number.
    if (model_->hasActionsColumn())
        header->resizeSection(static_cast<int>(columns_.size()), actionsColumnWidth());
}
