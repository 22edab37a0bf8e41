/*
 * Assembles the frame of a signed-in session and keeps it in step with the modules the user may
 * see. Sidebar, drawer, bottom bar, palette and pages lead to select(), directly or through
 * goTo(), and select() moves selected_ and calls rebuild(). That one pass re-reads the modules,
 * matches the stack to them, builds the chosen page if needed, then refreshes navigation, top bar
 * and layout. selected_ is a position shared by modules_ and the stack, so both must keep the same
 * order. A page that already existed is told to reload later, through a posted event that event()
 * receives.
 */
#include "ui/shell/home_shell.h"

#include "core/module_notifiers.h"
#include "core/theme_controller.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/shell_reloadable.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/app_menu_bar.h"
#include "ui/shell/app_top_bar.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/lock_screen.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/shell_bottom_bar.h"
#include "ui/shell/shell_drawer.h"
#include "ui/shell/shell_sidebar.h"
#include "ui/shell/window_control.h"
#include "ui/support/support_chores.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Both are compared with a module's label, not its displayLabel(), so a different display name
// does not affect these checks.
const QString kDashboard = QStringLiteral("Inicio");
const QString kPos = QStringLiteral("POS");
constexpr int kSidebarAnimationMs = 160;

// Posted at low priority, behind the repaint of the newly selected page, so
// the label is announced once the page is on screen.
class AnnounceEvent : public QEvent {
public:
    explicit AnnounceEvent(QString label) : QEvent(type()), label(std::move(label)) {}
    // Registered with Qt on first use, so the number is not shared with another registered event
    // type. It hides QEvent::type(), but a plain QEvent pointer still returns the stored number,
    // which is what event() compares before its static_cast.
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    const QString label;
};

}  // namespace

// The menu bar takes the member onLogout_, because the parameter has been moved from by then. This
// relies on onLogout_ being declared before menuBar_ in the class: members are initialised in
// declaration order, whatever the order written here.
HomeShell::HomeShell(std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent),
      onLogout_(std::move(onLogout)),
      menuBar_(new AppMenuBar(onLogout_)),
      sidebar_(new ShellSidebar(false)),
      topArea_(new QWidget),
      alertFeed_(new AlertFeed(this)),
      stack_(new QStackedWidget),
      bottomBar_(new ShellBottomBar),
      drawer_(nullptr),
      sidebarWidth_(new QVariantAnimation(this)) {
    auto* outer = columnLayout(this, 0);
    outer->addWidget(menuBar_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);
    body->addWidget(sidebar_);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    body->addLayout(column, 1);
    auto* topLayout = new QVBoxLayout(topArea_);
    topLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(topArea_);
    column->addWidget(stack_, 1);
    column->addWidget(bottomBar_);
    // Belongs to no layout, unlike the parts above. It must exist before the connections below,
    // which use its own sidebar.
    drawer_ = new ShellDrawer(this);

    sidebarWidth_->setDuration(kSidebarAnimationMs);
    sidebarWidth_->setEasingCurve(QEasingCurve::OutCubic);
    connect(sidebarWidth_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& width) { sidebar_->setFixedWidth(width.toInt()); });

    // Both panels get the same modules_ in syncNavigation(), so an index from either means the
    // same module. The bottom bar and the palette send labels instead and go through goTo().
    for (ShellSidebar* panel : {sidebar_, drawer_->sidebar()}) {
        connect(panel, &ShellSidebar::moduleChosen, this, [this](int index) {
            drawer_->hide();
            select(index);
        });
        connect(panel, &ShellSidebar::logoutRequested, this, [this] { onLogout_(); });
    }
    connect(sidebar_, &ShellSidebar::collapseToggled, this, [this] {
        collapsed_ = !collapsed_;
        applyLayout();
    });
    connect(bottomBar_, &ShellBottomBar::moduleChosen, this, &HomeShell::goTo);
    connect(this, &HomeShell::paletteRequested, this, [this] {
        showCommandPalette(this, paletteTargets(), [this](const QString& label) { goTo(label); });
    });
    connect(bottomBar_, &ShellBottomBar::moreRequested, drawer_, &ShellDrawer::open);
    // Emptying the remembered keys makes syncNavigation() see a difference and hand the modules
    // over again, although the list itself did not change.
    connect(&ThemeController::instance().darkMode(), &NotifierBase::changed, this, [this] {
        navigationShown_.clear();
        bottomBarKey_.clear();
        rebuild();
    });

    // Key presses go to the focused widget, often deep inside a page or in another window;
    // filtering at the application catches the shortcuts wherever the focus is.
    qApp->installEventFilter(this);
    // The start module is named before any page listens, so nothing reloads
    // now, but F5 and whoever reads the label see the module on screen.
    const QList<ShellModule> start = ShellModule::visible();
    if (!start.isEmpty())
        kActiveModule().set(start.first().label);
    rebuild();
    // applyLayout() changes the width just when the collapsed state flips. A sidebar that starts
    // in the right state would otherwise never get a fixed width.
    sidebar_->setFixedWidth(sidebar_->isCollapsed() ? ShellSidebar::kCollapsedWidth
                                                    : ShellSidebar::kExpandedWidth);
}

// The bound check also covers an empty module list, where selected_ is 0 and the size is 0: the
// label is then empty.
QString HomeShell::currentLabel() const {
    return selected_ < modules_.size() ? modules_.at(selected_).label : QString();
}

// Refreshes the list before searching, so a module that has just become visible is found and the
// index passed on fits the current modules_. A label not in the list leaves the page as it is and
// shows a toast if there is a refusal text for it.
void HomeShell::goTo(const QString& label) {
    rebuild();
    for (int i = 0; i < modules_.size(); ++i) {
        if (modules_.at(i).label == label) {
            select(i);
            return;
        }
    }
    if (const std::optional<QString> refusal = ShellModule::refusalFor(label))
        AppToast::error(this, *refusal);
}

// An index outside modules_ is ignored. Choosing the module already on screen is not a special
// case: its page exists, so it is announced again.
void HomeShell::select(int index) {
    if (index < 0 || index >= modules_.size())
        return;
    const QString label = modules_.at(index).label;
    selected_ = index;
    if (!pages_.contains(label)) {
        // A page built now reads its data itself: naming its module before it
        // exists keeps it from reading a second time.
        kActiveModule().set(label);
        rebuild();
        return;
    }
    rebuild();
    QCoreApplication::postEvent(this, new AnnounceEvent(label), Qt::LowEventPriority);
}

bool HomeShell::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !choresStarted_) {
        choresStarted_ = true;
        // The zero delay leaves the work to the event loop, so it starts after the paint being
        // handled here has returned.
        QTimer::singleShot(0, this, [this] { SupportChores::afterFirstFrame(this); });
    }
    if (event->type() == AnnounceEvent::type()) {
        // A module left before its page was drawn is not announced after the next one.
        const QString& label = static_cast<AnnounceEvent*>(event)->label;
        if (label == currentLabel())
            announce(label);
        return true;
    }
    return QWidget::event(event);
}

void HomeShell::announce(const QString& label) {
    kActiveModule().set(label);
    if (label != kDashboard)
        return;
    // The dashboard is also reloaded by a direct call. A dynamic_cast of a null page gives null,
    // so a dashboard without a page, or whose page is not a ShellReloadable, is skipped.
    if (auto* dashboard = dynamic_cast<ShellReloadable*>(pageOf(kDashboard)))
        guarded(this, [dashboard] { dashboard->reload(); });
}

// Brings everything on screen in line with modules_ and selected_. The order matters: the stack
// needs its slots before the page is put in one, the page must be in before its index becomes
// current, and the top bar must be added or removed before topArea_ counts its contents.
void HomeShell::rebuild() {
    // Taking the page on screen out of the stack shows another, whose size
    // may resize the shell and call here again halfway through.
    if (rebuilding_)
        return;
    // Resets the flag however the function is left, an exception included; a flag stuck at true
    // would stop all later rebuilds.
    const QScopedValueRollback<bool> rebuilding(rebuilding_, true);
    modules_ = ShellModule::visible();
    // A list that shrank past the selection falls back to the first module: position 5 in a list
    // of 4 becomes 0.
    if (selected_ >= modules_.size())
        selected_ = 0;
    syncPages();
    buildCurrentPage();
    stack_->setCurrentIndex(selected_);
    syncNavigation();
    syncTopBar();
    topArea_->setVisible(currentLabel() != kPos && topArea_->layout()->count() > 0);
    applyLayout();
}

// Keeps stack position i equal to modules_[i]. Going from A, B, C to A, C, D deletes B's widget,
// gives D a blank one, and puts the stack back together as A, C, D.
void HomeShell::syncPages() {
    QStringList labels;
    for (const ShellModule& module : modules_)
        labels << module.label;
    if (labels == stackLabels_)
        return;
    // A module that left the list loses its page; one that comes back starts afresh.
    for (const QString& label : slots_.keys()) {
        if (labels.contains(label))
            continue;
        QWidget* slot = slots_.take(label);
        pages_.remove(label);
        stack_->removeWidget(slot);
        slot->deleteLater();
    }
    // removeWidget() takes a widget out without deleting it, so built pages keep their state while
    // the stack is refilled in the new order.
    for (QWidget* slot : std::as_const(slots_))
        stack_->removeWidget(slot);
    for (const QString& label : labels) {
        if (!slots_.contains(label))
            slots_.insert(label, new QWidget);
        stack_->addWidget(slots_.value(label));
    }
    stackLabels_ = labels;
}

// Swaps the blank of the selected module for its real page, once per page. The reference to the
// module holds while the factory runs, because modules_ is reassigned in rebuild() alone and a
// nested call returns at once.
void HomeShell::buildCurrentPage() {
    if (selected_ >= modules_.size())
        return;
    const ShellModule& module = modules_.at(selected_);
    if (pages_.contains(module.label))
        return;
    QWidget* page = buildPage(module);
    QWidget* blank = slots_.value(module.label);
    // The page goes in before the blank comes out, so later positions end up unchanged: with
    // selected_ at 2 the blank moves to 3, and removing it brings the next module back to 3.
    stack_->insertWidget(selected_, page);
    stack_->removeWidget(blank);
    blank->deleteLater();
    slots_.insert(module.label, page);
    pages_.insert(module.label, page);
}

// Always returns a widget, so the slot in the stack is never left empty: the placeholder page when
// no factory is known, a plain empty widget when the factory ran but left no page. The context
// lets the page open other modules by label.
QWidget* HomeShell::buildPage(const ShellModule& module) {
    const ModulePageFactory factory = ModulePages::factoryFor(module.label);
    if (!factory)
        return unbuiltPage(module);
    const ShellContext context{[this](const QString& label) { goTo(label); }};
    QWidget* page = nullptr;
    guarded(this, [&] { page = factory(context); });
    return page ? page : new QWidget;
}

QWidget* HomeShell::unbuiltPage(const ShellModule& module) {
    auto* page = new AppEmptyState(
        QStringLiteral("construction"),
        QStringLiteral("«%1» todavía no está en esta versión").arg(module.displayLabel()),
        QStringLiteral("Esta sección va a llegar en una próxima actualización de Tavrin."));
    page->setObjectName(QStringLiteral("UnbuiltPage"));
    return page;
}

// Hands the full module list to the panels when labels or display names differ from those last
// shown, and otherwise just moves the selection.
void HomeShell::syncNavigation() {
    QStringList shown;
    for (const ShellModule& module : modules_)
        shown << module.label + QLatin1Char('|') + module.displayLabel();
    if (shown != navigationShown_) {
        sidebar_->setModules(modules_, selected_);
        drawer_->sidebar()->setModules(modules_, selected_);
        navigationShown_ = shown;
    } else {
        sidebar_->setSelected(selected_);
        drawer_->sidebar()->setSelected(selected_);
    }
    // The bottom bar takes the selection together with its modules, so its key holds both. With
    // display names equal to the labels, Inicio and POS with POS selected give
    // "Inicio|Inicio,POS|POS>POS".
    const QString bottomBarKey = shown.join(QLatin1Char(',')) + QLatin1Char('>') + currentLabel();
    if (bottomBarKey != bottomBarKey_) {
        bottomBar_->setModules(modules_, currentLabel());
        bottomBarKey_ = bottomBarKey;
    }
}

// A compact window shows the bottom bar in place of the menu bar and sidebar. Between compact and
// expanded the sidebar is collapsed whatever the user chose; collapsed_ keeps that choice, so it
// applies again once the window is wide.
void HomeShell::applyLayout() {
    const ScreenSize size = ScreenSizeContext::screen(ScreenSizeContext::windowWidthOf(this));
    const bool phone = size == ScreenSize::compact;
    const bool wide = size == ScreenSize::expanded;
    menuBar_->setVisible(!phone);
    sidebar_->setVisible(!phone);
    bottomBar_->setVisible(phone);
    if (!phone)
        drawer_->hide();
    const bool collapsed = collapsed_ || !wide;
    // Has to be compared before setCollapsed(), while the sidebar still reports its former state.
    const bool changed = collapsed != sidebar_->isCollapsed();
    sidebar_->setCollapsed(collapsed, wide);
    if (changed)
        animateSidebarWidth(collapsed ? ShellSidebar::kCollapsedWidth
                                      : ShellSidebar::kExpandedWidth);
}

// Starts from the present width, so a toggle in the middle of a run turns around from there and
// does not jump.
void HomeShell::animateSidebarWidth(int width) {
    sidebarWidth_->stop();
    sidebarWidth_->setStartValue(sidebar_->width());
    sidebarWidth_->setEndValue(width);
    sidebarWidth_->start();
}

// Also runs for small changes of size; syncPages() and syncTopBar() return early when nothing they
// depend on has changed.
void HomeShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

void HomeShell::syncTopBar() {
    // Made anew each time the user leaves "POS", which has its own header.
    const bool wanted = !modules_.isEmpty() && currentLabel() != kPos;
    if (wanted == (topBar_ != nullptr))
        return;
    if (!wanted) {
        // Deletion waits for the event loop, so the bar is hidden and taken out of the layout now;
        // rebuild() reads the layout's count right afterwards.
        topBar_->hide();
        topArea_->layout()->removeWidget(topBar_);
        topBar_->deleteLater();
        topBar_ = nullptr;
        return;
    }
    topBar_ = new AppTopBar(
        *alertFeed_, [this](const QString& label) { goTo(label); }, onLogout_,
        [this] { return paletteTargets(); });
    topArea_->layout()->addWidget(topBar_);
}

// A module without a section takes the last one named before it: sections A, empty, B give A, A,
// B. The result therefore depends on the order of the modules.
QList<PaletteTarget> HomeShell::paletteTargets() const {
    QList<PaletteTarget> targets;
    QString section;
    // Read afresh: a module switched on in "Config" is offered at once.
    for (const ShellModule& module : ShellModule::visible()) {
        if (!module.section.isEmpty())
            section = module.section;
        targets.append({module.icon, module.displayLabel(), section, module.label});
    }
    return targets;
}

// Returning true consumes the key, so the focused widget does not receive it. A hidden shell lets
// its shortcuts pass.
bool HomeShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible() &&
        atajoGlobal(static_cast<const QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Tells whether the key was used. Repeats from a held key are refused, so holding F11 does not
// keep switching full screen on and off.
bool HomeShell::atajoGlobal(const QKeyEvent* event) {
    if (event->isAutoRepeat())
        return false;
    switch (event->key()) {
        case Qt::Key_K:
            if (!(event->modifiers() & Qt::ControlModifier) || LockScreen::isShownAnywhere())
                return false;
            abrirBuscador();
            return true;
        case Qt::Key_F5:
            refreshActiveModule();
            return true;
        case Qt::Key_F11:
            WindowControl::toggleFullScreen();
            return true;
        default:
            return false;
    }
}

// The constructor connects this signal to the code that opens the palette.
void HomeShell::abrirBuscador() {
    Q_EMIT paletteRequested();
}
