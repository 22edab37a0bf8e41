/*
 * Shows the activity log with filters for period, kind, user and text. Each filter change ends in
 * load, which queries the database with the current choices; takeEntries keeps the result and
 * showResults picks between spinner, empty message and list. showEntries builds the visible rows
 * from entries_, grouped by day, so paging and a change of layout need no new query. The names for
 * the user chips are loaded separately, once, when the page is built.
 */
#include "ui/activity/activity_page.h"

#include "core/clock.h"
#include "data/company/activity_repository.h"
#include "data/company/database_task.h"
#include "ui/activity/activity_row.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/layout/scrolling_column.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/day_text.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

constexpr int kPadding = 18;

using Choice = ActivityPeriod::Choice;

const QString kDayChipIdle = QStringLiteral("Un día");

struct PeriodChoice {
    QString label;
    Choice choice;
};

// The labels are also the keys of periodChips_: filterCard creates the chips from this list and
// showFilters finds them again through it.
const QList<PeriodChoice>& periodChoices() {
    static const QList<PeriodChoice> choices = {
        {QStringLiteral("Hoy"), Choice::today},   {QStringLiteral("Ayer"), Choice::yesterday},
        {QStringLiteral("7 días"), Choice::week}, {QStringLiteral("30 días"), Choice::month},
        {QStringLiteral("Todo"), Choice::all},
    };
    return choices;
}

// The days the pickers offer: from 1 January three years back to today.
QDate firstPickable(const QDate& today) {
    return QDate(today.year() - 3, 1, 1);
}

QString countText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 registro") : QString::number(count) + u" registros";
}

// The column inside one of the page's two cards.
QVBoxLayout* cardColumn(QWidget* card, int spacing) {
    auto* column = columnLayout(card, spacing, kPadding);
    return column;
}

QString thingsText(int count) {
    return count == 1 ? QStringLiteral("1 cosa") : QString::number(count) + u" cosas";
}

}  // namespace

// The order here matters. The cards create the widgets first, because followModule, showFilters,
// showResults and load all use them. The user names run on a line of their own, userLoads_, apart
// from the loading of the entries.
ActivityPage::ActivityPage(QWidget* parent)
    : ModulePage(kModuleLabel, parent), userLoads_(addLine()), searchPause_(new QTimer(this)) {
    // Typing restarts this timer with every change, so a single query runs once the user has
    // paused for kSearchPauseMs.
    searchPause_->setSingleShot(true);
    searchPause_->setInterval(kSearchPauseMs);
    connect(searchPause_, &QTimer::timeout, this, [this] { load(); });

    QVBoxLayout* column = scrollingColumn(this);
    column->addWidget(new AppPageHeader(
        QStringLiteral("manage_search"), QStringLiteral("Bitácora"),
        QStringLiteral("Quién hizo qué y cuándo. Se guarda un año de historia.")));
    column->addWidget(filterCard());
    column->addWidget(resultsCard());
    column->addStretch();

    followModule({search_});
    // The page opens on the last week, and closing the day chip's range comes back to it.
    period_ = ActivityPeriod::of(Choice::week, Clock::today(), period_);
    showFilters();
    showResults();
    load();
    loadUsers();
}

// The kinds that get a filter chip. Customer, user, settings and backup have a look in
// ActivityKindLook but no chip here.
QStringList ActivityPage::offeredKinds() {
    return {ActivityKind::sale,    ActivityKind::saleVoid, ActivityKind::purchase,
            ActivityKind::product, ActivityKind::price,    ActivityKind::stock,
            ActivityKind::cash,    ActivityKind::transfer, ActivityKind::session};
}

// Returns the whole titled box to add to the card, and hands back through chips the inner layout
// that the caller fills. The box has no parent until it is added to a layout.
QWidget* ActivityPage::group(const QString& title, QLayout*& chips) {
    auto* box = new QWidget;
    auto* column = columnLayout(box, 8);
    column->addWidget(new AppLabel(title.toUpper(), {11.5, 700, AppColorRole::muted}));
    auto* holder = new QWidget;
    chips = new FlowLayout(holder, 8);
    column->addWidget(holder);
    return box;
}

// Chips start unmarked; showFilters or showUsers marks them. Taps go through guarded, and with the
// page as context the connection ends when the page does.
AppChip* ActivityPage::chip(const QString& label, const QString& icon,
                            const std::function<void()>& onTap) {
    auto* chip = new AppChip(label, false);
    chip->setLeadingIcon(icon);
    connect(chip, &QAbstractButton::clicked, this, [this, onTap] { guarded(this, onTap); });
    return chip;
}

QWidget* ActivityPage::filterCard() {
    auto* card = new AppBox;
    QVBoxLayout* column = cardColumn(card, 16);
    // The new text is not passed on: load reads it from the field when the timer fires.
    search_ = new AppSearchField(QStringLiteral("Buscar por descripción, documento o usuario..."),
                                 [this](const QString&) { searchPause_->start(); });
    column->addWidget(search_);

    QLayout* periods = nullptr;
    column->addWidget(group(QStringLiteral("Cuándo"), periods));
    for (const PeriodChoice& option : periodChoices()) {
        AppChip* c =
            chip(option.label, {}, [this, choice = option.choice] { choosePeriod(choice); });
        periodChips_.insert(option.label, c);
        periods->addWidget(c);
    }
    dayChip_ = chip(kDayChipIdle, QStringLiteral("calendar_today"), [this] {
        // The chip shows whichever range is active, so a tap reopens the picker it came from: a
        // range of 3 to 9 May opens the range picker, while 5 May alone, or any fixed period,
        // opens the day picker.
        if (period_.choice == Choice::range && !period_.isOneDay())
            pickRange();
        else
            pickDay();
    });
    periods->addWidget(dayChip_);
    // Stored beside the fixed periods but absent from periodChoices, so showFilters handles it
    // separately and looks it up by this same text.
    const QString between = QStringLiteral("Entre dos fechas");
    periodChips_.insert(between,
                        chip(between, QStringLiteral("date_range"), [this] { pickRange(); }));
    periods->addWidget(periodChips_.value(between));

    QLayout* kinds = nullptr;
    column->addWidget(group(QStringLiteral("Qué pasó"), kinds));
    AppChip* every = chip(QStringLiteral("Todo"), {}, [this] { chooseKind({}); });
    // The empty key stands for all kinds. It equals an empty kind_, so showFilters needs no
    // special case to mark it.
    kindChips_.insert(QString(), every);
    kinds->addWidget(every);
    for (const QString& key : offeredKinds()) {
        AppChip* c = chip(ActivityKind::label(key), {}, [this, key] { chooseKind(key); });
        kindChips_.insert(key, c);
        kinds->addWidget(c);
    }

    userGroup_ = group(QStringLiteral("Quién"), userChipsLayout_);
    column->addWidget(userGroup_);
    // Stays hidden until the names are in and there is more than one to choose from.
    userGroup_->hide();
    return card;
}

QWidget* ActivityPage::resultsCard() {
    auto* card = new AppBox;
    QVBoxLayout* column = cardColumn(card, 10);
    spinner_ = new AppProgressRing(28);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    // Keeps a fixed place between spinner and list for the empty message, which is created and
    // deleted as needed.
    emptyHolder_ = new QVBoxLayout;
    column->addLayout(emptyHolder_);

    results_ = new QWidget;
    auto* list = columnLayout(results_, 8);
    auto* countLine = new QHBoxLayout;
    countLabel_ = everyLineLabel(QString(), {13, 600, AppColorRole::muted});
    showingLabel_ = new AppLabel(QString(), {12.5, 400, AppColorRole::muted});
    countLine->addWidget(countLabel_, 1);
    countLine->addWidget(showingLabel_);
    list->addLayout(countLine);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(2);
    list->addLayout(rows_);
    moreButton_ = appOutlinedButton(
        QString(), [this] { guarded(this, [this] { showMore(); }); },
        QStringLiteral("expand_more"));
    list->addWidget(moreButton_, 0, Qt::AlignHCenter);
    column->addWidget(results_);
    return card;
}

bool ActivityPage::settled() const {
    // A running search pause means a load is still to come, so the page is not at rest yet.
    return ModulePage::settled() && !searchPause_->isActive();
}

void ActivityPage::load() {
    // Drops a pending search: its text is read below anyway, and the timer would otherwise run the
    // same query again. This happens when a chip is tapped right after typing.
    searchPause_->stop();
    // The query captures copies, so it keeps the filters as they stood at this moment even if the
    // user changes them while it runs.
    const ActivityPeriod period = period_;
    const QString kind = kind_;
    const QString user = user_;
    const QString text = search_->text();
    loadWith<QList<Activity>>(
        [period, kind, user, text](AppDb& db) {
            return ActivityRepository(&db).recent(period.from, kind, text, period.to, user);
        },
        [this](QList<Activity> entries) { takeEntries(std::move(entries)); },
        [this](const QString& sentence) { failed(sentence); });
}

void ActivityPage::loadUsers() {
    userLoads_->run<QStringList>(
        [](AppDb& db, TaskProgress&) { return ActivityRepository(&db).users(); },
        [this](QStringList names) {
            users_ = std::move(names);
            // This runs when the loading ends, outside any chip's tap, so it needs its own guard.
            guarded(this, [this] { showUsers(); });
        },
        [this](const QString& sentence) { failed(sentence); });
}

void ActivityPage::takeEntries(QList<Activity> entries) {
    entries_ = std::move(entries);
    // A new result starts at its first page, however far the previous list had been opened.
    shown_ = kPageSize;
    showResults();
}

// The list stays as it was; the first load's spinner stops.
void ActivityPage::failed(const QString& sentence) {
    AppToast::error(this, sentence, QStringLiteral("No se pudo leer la bitácora"));
    showContent();
    showResults();
}

void ActivityPage::applyPeriod(const ActivityPeriod& period) {
    period_ = period;
    // The chips are marked before the query starts, so the tap shows at once and not when the
    // entries arrive.
    showFilters();
    load();
}

void ActivityPage::choosePeriod(Choice choice) {
    applyPeriod(ActivityPeriod::of(choice, Clock::today(), period_));
}

void ActivityPage::chooseKind(const QString& kind) {
    kind_ = kind;
    showFilters();
    load();
}

void ActivityPage::chooseUser(const QString& user) {
    user_ = user;
    // User chips are marked by showUsers, not by showFilters.
    showUsers();
    load();
}

void ActivityPage::pickDay() {
    const QDate today = Clock::today();
    // The user can take any time in the picker, and the page may be destroyed meanwhile. alive
    // then becomes null and no member is touched.
    const QPointer<ActivityPage> alive(this);
    const std::optional<QDate> day =
        pickDate(this, period_.from.value_or(today), firstPickable(today), today);
    if (alive && day)
        applyPeriod(ActivityPeriod::range(*day, *day));
}

void ActivityPage::pickRange() {
    const QDate today = Clock::today();
    // The picker needs both ends; if either is missing it opens on today to today.
    const bool bounded = period_.from && period_.to;
    const QPointer<ActivityPage> alive(this);
    const auto range = pickDateRange(this, bounded ? *period_.from : today,
                                     bounded ? *period_.to : today, firstPickable(today), today);
    if (alive && range)
        applyPeriod(ActivityPeriod::range(range->first, range->second));
}

// Needs no query, since entries_ already holds the whole result and only the number of rows drawn
// grows.
void ActivityPage::showMore() {
    shown_ += kPageSize;
    showResults();
}

void ActivityPage::showFilters() {
    for (const PeriodChoice& option : periodChoices())
        periodChips_.value(option.label)->setIncluded(period_.choice == option.choice);
    // Never marked, because a chosen range is shown on the day chip instead.
    periodChips_.value(QStringLiteral("Entre dos fechas"))->setIncluded(false);
    const bool ranged = period_.choice == Choice::range;
    // With a range active the chip carries its label and a close mark; otherwise it goes back to
    // its idle text and gets an empty close action.
    dayChip_->setText(ranged ? period_.label() : kDayChipIdle);
    dayChip_->setIncluded(ranged);
    dayChip_->setCloseMark(ranged ? std::function<void()>([this] {
        guarded(this, [this] { choosePeriod(Choice::week); });
    })
                                  : std::function<void()>());
    for (auto it = kindChips_.cbegin(); it != kindChips_.cend(); ++it)
        it.value()->setIncluded(it.key() == kind_);
}

void ActivityPage::showUsers() {
    // The chips are rebuilt from users_ each time. The map has to be emptied together with the
    // layout, or it would keep pointers to chips that were taken out.
    clearLayout(userChipsLayout_);
    userChips_.clear();
    // With one name or none there is nothing to choose between.
    userGroup_->setVisible(users_.size() > 1);
    if (users_.size() <= 1)
        return;
    const QStringList names = QStringList{QString()} + users_;
    for (const QString& name : names) {
        AppChip* c = chip(name.isEmpty() ? QStringLiteral("Todos") : name, {},
                          [this, name] { chooseUser(name); });
        c->setIncluded(name == user_);
        userChips_.insert(name, c);
        userChipsLayout_->addWidget(c);
    }
}

// The returned text is both the heading and the key that showEntries groups by, so days with equal
// texts would end up in one group.
QString ActivityPage::dayKey(const QDate& day) const {
    const QDate today = Clock::today();
    if (day == today)
        return QStringLiteral("Hoy");
    if (day == today.addDays(-1))
        return QStringLiteral("Ayer");
    return DayText::heading(day);
}

// Exactly one of three things is visible: the spinner while loading, the message when nothing was
// found, or the list. The message is made anew each time because its sentence depends on the
// filters.
void ActivityPage::showResults() {
    spinner_->setVisible(loading());
    if (emptyState_) {
        // deleteLater leaves the widget alive until control is back in the event loop; clearing
        // the pointer keeps the next call from deleting it again.
        emptyState_->deleteLater();
        emptyState_ = nullptr;
    }
    const bool empty = !loading() && entries_.isEmpty();
    results_->setVisible(!loading() && !empty);
    if (empty) {
        // The sentence grows in a fixed order: period, then kind, then user, then the full stop.
        // Filters that are not set add nothing.
        emptyText_ = QStringLiteral("No hay actividad ") + period_.inSentence();
        if (!kind_.isEmpty())
            emptyText_ += QStringLiteral(" de tipo ") + ActivityKind::label(kind_);
        if (!user_.isEmpty())
            emptyText_ += QStringLiteral(" de ") + user_;
        emptyText_ += u'.';
        emptyState_ = new AppEmptyState(QStringLiteral("manage_search"),
                                        QStringLiteral("Nada por acá"), emptyText_);
        emptyHolder_->addWidget(emptyState_);
    }
    if (!loading() && !empty)
        showEntries();
}

void ActivityPage::showEntries() {
    // shown_ counts in whole pages and can pass the end: with shown_ at 100 and 70 entries, 70 are
    // drawn and "mostrando" stays hidden.
    const int shown = std::min<int>(shown_, static_cast<int>(entries_.size()));
    countLabel_->setText(countText(entries_.size()) + QStringLiteral(" · ") + period_.label());
    showingLabel_->setText(shown < entries_.size()
                               ? QStringLiteral("mostrando ") + QString::number(shown)
                               : QString());
    showingLabel_->setVisible(shown < entries_.size());
    clearLayout(rows_);

    // Groups in the order their day first shows up, newest first.
    QStringList keys;
    // A QHash has no order, so keys remembers it: entries of today, today and yesterday give the
    // keys "Hoy", "Ayer". The groups hold pointers into entries_, which must not change until the
    // rows are built.
    QHash<QString, QList<const Activity*>> groups;
    for (int i = 0; i < shown; ++i) {
        const QString key = dayKey(entries_[i].date.date());
        if (!groups.contains(key))
            keys << key;
        groups[key] << &entries_[i];
    }
    for (const QString& key : keys) {
        const QList<const Activity*>& members = groups.value(key);
        auto* heading = new QHBoxLayout;
        heading->setSpacing(10);
        auto* title = new AppLabel(key, {13, 700, AppColorRole::text});
        // dayHeadings finds the label by this name.
        title->setObjectName(QStringLiteral("dayHeading"));
        heading->addWidget(title);
        // Counts the entries drawn for that day, not all that were found: a day cut off by the
        // page limit shows a higher number after showMore.
        heading->addWidget(new AppLabel(thingsText(static_cast<int>(members.size())),
                                        {12, 400, AppColorRole::muted}));
        heading->addWidget(new AppDivider, 1);
        // The layout is wrapped in a widget because dayHeadings looks at the widgets in rows_ and
        // would skip a bare layout.
        auto* headingBox = new QWidget;
        headingBox->setLayout(heading);
        heading->setContentsMargins(0, 10, 0, 2);
        rows_->addWidget(headingBox);
        for (const Activity* entry : members)
            rows_->addWidget(new ActivityRow(*entry, phone_));
    }
    // With 130 entries and 100 shown, 30 are left; the button offers those 30, or kPageSize if
    // that is smaller.
    const int left = static_cast<int>(entries_.size()) - shown;
    moreButton_->setVisible(left > 0);
    if (left > 0)
        moreButton_->setText(QStringLiteral("Ver ") + QString::number(std::min(kPageSize, left)) +
                             QStringLiteral(" más"));
}

// Reads the headings back from the widgets on screen, top to bottom. Items without a label of that
// name are passed over.
QStringList ActivityPage::dayHeadings() const {
    QStringList headings;
    for (int i = 0; i < rows_->count(); ++i) {
        QWidget* widget = rows_->itemAt(i)->widget();
        if (!widget)
            continue;
        if (auto* title = widget->findChild<AppLabel*>(QStringLiteral("dayHeading")))
            headings << title->fullText();
    }
    return headings;
}

void ActivityPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool phone = ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(this));
    // Resizing sends many events, and the rows are rebuilt just when the width crosses the phone
    // limit.
    if (phone == phone_)
        return;
    phone_ = phone;
    // Rows take phone_ when they are created, so existing ones have to be built again. During a
    // load this can wait, because showResults will build them with the new value.
    if (!loading() && !entries_.isEmpty())
        showEntries();
}
