/*
 * Lays out a list page and passes its events to the functions of its setup. The constructor puts
 * the header and the busy bar on top and everything else inside a FirstLoadSwitch. A read started
 * through the page first reveals that content and then hands over its answer. Chips and search
 * only call statusChanged and onSearch: the page filters no rows itself, and its owner fills the
 * list and then calls fitEmpty.
 */
#include "ui/shared/pages/document_list_page.h"

#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/first_load_switch.h"
#include "ui/shared/inputs/app_filter_bar.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/lists/app_data_list_view.h"

#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;

}  // namespace

DocumentListPage::DocumentListPage(Setup setup, AppDataListView* list, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), loads_(new DatabaseTaskLine(this)) {
    column_ = scrollingColumn(this, kMargin, kGap);

    column_->addWidget(
        new AppPageHeader(setup_.icon, setup_.title, setup_.subtitle, setup_.actions));
    // The writes line is kept as a pointer and asked again in settled(), so it must live as long
    // as the page does.
    column_->addWidget(appBusyBar(setup_.writes ? *setup_.writes : *loads_));
    firstLoad_ = new FirstLoadSwitch(*loads_, buildContent(list));
    column_->addWidget(firstLoad_);
    column_->addStretch();
    // With a single empty state it is set once, here, after buildContent has assigned list_. With
    // two, none is set until the first fitEmpty.
    if (!setup_.nothingMatches)
        list_->setEmpty(setup_.nothingYet());
}

QWidget* DocumentListPage::buildContent(AppDataListView* list) {
    auto* content = new QWidget;
    auto* layout = columnLayout(content, kGap);
    figures_ = new AppCardGrid(setup_.figuresPerRow);
    layout->addWidget(figures_);
    // Built before the filters, since buildFilters places this same widget in its bar.
    chips_ = new AppSegmented(setup_.statuses, setup_.status, [this](const QVariant& value) {
        guarded(this, [&] { setStatus(value); });
    });
    if (setup_.searchHint.isEmpty())
        layout->addWidget(chips_, 0, Qt::AlignLeft);
    else
        layout->addWidget(buildFilters());
    auto* card = new AppBox;
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(20, 18, 20, 18);
    list_ = list;
    inside->addWidget(list_);
    layout->addWidget(card);
    return content;
}

QWidget* DocumentListPage::buildFilters() {
    // The typed text is not passed on, so onSearch has to read it from the field. A setup with a
    // searchHint must also give onSearch, as it is called unchecked.
    search_ = new AppSearchField(setup_.searchHint, [this](const QString&) {
        guarded(this, [this] { setup_.onSearch(); });
    });
    return new AppFilterBar(search_, {chips_});
}

void DocumentListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!setup_.phoneMargin)
        return;
    // Worked out again on every resize, so a page that grows past phone width gets its 24 back.
    const int margin = ScreenSizeContext::isPhone(width()) ? *setup_.phoneMargin : kMargin;
    column_->setContentsMargins(margin, margin, margin, margin);
}

void DocumentListPage::showContent() {
    firstLoad_->showContent();
}

void DocumentListPage::fitEmpty(bool nothingAtAll) {
    // emptyKind_ starts without a value, which equals neither true nor false, so the first call
    // always builds a state. Later calls build one only when the kind changes, not on each refill.
    if (!setup_.nothingMatches || emptyKind_ == nothingAtAll)
        return;
    emptyKind_ = nothingAtAll;
    list_->setEmpty(nothingAtAll ? setup_.nothingYet() : setup_.nothingMatches());
}

void DocumentListPage::setStatus(const QVariant& status) {
    // The chip moves first because statusChanged may ask status(), which reads the chip.
    chips_->setCurrent(status);
    setup_.statusChanged();
}

bool DocumentListPage::settled() const {
    return !reading() && !(setup_.writes && setup_.writes->busy());
}

bool DocumentListPage::loading() const {
    return firstLoad_->loading() || loads_->busy();
}
