/*
 * Builds the navigation column: brand, scrolling list of modules, signed-in user and a button to
 * narrow the column. setModules fills the list, setSelected marks an entry and setCollapsed
 * switches between the wide and narrow looks. Entries are known by their index in the list last
 * given to setModules, and that index is also what moduleChosen sends. Clicks only send signals;
 * the owner answers by calling the setters.
 */
#include "ui/shell/shell_sidebar.h"

#include "auth/auth_service.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/brand_mark.h"
#include "ui/shell/sidebar_item.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

constexpr int kBrandTile = 38;
const QColor kSoftWhite(255, 255, 255, 150);
const QColor kFaintWhite(255, 255, 255, 28);

QLabel* whiteLabel(const QString& text, int px, int weight, const QColor& color = Qt::white) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; "
                                        "background: transparent;")
                             .arg(AppTheme::css(color))
                             .arg(px)
                             .arg(weight));
    return label;
}

QFrame* faintLine() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(AppTheme::css(kFaintWhite)));
    return line;
}

}  // namespace

ShellSidebar::ShellSidebar(bool enCajon, QWidget* parent)
    : SidebarBackdrop(parent), enCajon_(enCajon), toggle_(new QPushButton) {
    // The scroll area alone gets a stretch factor, so it takes the spare height and the user row
    // and toggle stay at the bottom.
    auto* column = columnLayout(this, 10, {12, 16, 12, 12});
    column->addWidget(buildBrand());

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    list_ = columnLayout(content, 3, {0, 4, 0, 4});
    // The stretch stays last in the list, because setModules inserts its entries before it. That
    // keeps a short list packed at the top.
    list_->addStretch();
    scroller_ = new QScrollArea;
    scroller_->setWidget(content);
    // A resize of this inner widget means the list was laid out again; eventFilter waits for it.
    content->installEventFilter(this);
    scroller_->setWidgetResizable(true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setStyleSheet(
        QStringLiteral(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; "
            "border: none; }"
            "QScrollBar:vertical { width: 6px; margin: 0 0 0 2px; background: transparent; }"
            "QScrollBar::handle:vertical { background: %1; border-radius: 2px; "
            "min-height: 28px; }")
            .arg(AppTheme::css(QColor(255, 255, 255, 45))));
    column->addWidget(scroller_, 1);

    column->addWidget(faintLine());
    column->addWidget(buildUserRow());

    toggle_->setObjectName(QStringLiteral("collapseToggle"));
    toggle_->setCursor(Qt::PointingHandCursor);
    toggle_->setStyleSheet(
        QStringLiteral(
            "QPushButton#collapseToggle { background: transparent; color: %1; font-weight: 600; "
            "font-size: 13px; padding: 8px; border-radius: 10px; text-align: left; }"
            "QPushButton#collapseToggle:hover { background: %2; }")
            .arg(AppTheme::css(kSoftWhite), AppTheme::css(kFaintWhite)));
    // Only reports the click. The column changes when the owner calls setCollapsed.
    connect(toggle_, &QPushButton::clicked, this, &ShellSidebar::collapseToggled);
    column->addWidget(toggle_);
    // Must come last, since it touches the scroll area, the brand, the user row and the toggle
    // built above.
    applyCollapsed();
}

QWidget* ShellSidebar::buildBrand() {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 12, {6, 0, 0, 6});
    auto* tile = new QLabel;
    tile->setPixmap(BrandMark::tile(kBrandTile));
    tile->setFixedSize(kBrandTile, kBrandTile);
    layout->addWidget(tile);
    brandName_ = whiteLabel(QStringLiteral("Tavrin"), 19, 800);
    layout->addWidget(brandName_, 1);
    return row;
}

QWidget* ShellSidebar::buildUserRow() {
    // Read once, when the sidebar is built. Nothing here refreshes the name or role, so another
    // user needs a new sidebar. With nobody signed in, both are empty.
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const QString name = user ? user->name : QString();

    auto* row = new QWidget;
    auto* layout = rowLayout(row, 10, 4);
    auto* avatar = whiteLabel(firstLetterOf(name), 15, 800);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(36, 36);
    // Added to the label's own style to keep its colour and font; the later background replaces
    // the transparent one. A radius of 18 on a 36-pixel square makes a circle.
    avatar->setStyleSheet(avatar->styleSheet() +
                          QStringLiteral("background: %1; border-radius: 18px;")
                              .arg(AppTheme::css(AppTheme::tint(AppTheme::colors().accent, 0.55))));
    layout->addWidget(avatar);

    userText_ = new QWidget;
    auto* text = columnLayout(userText_, 0);
    auto* nameLabel = whiteLabel(name, 14, 700);
    // Lets a long name be cut short instead of forcing the column wider.
    nameLabel->setMinimumWidth(1);
    text->addWidget(nameLabel);
    text->addWidget(whiteLabel(user ? user->role : QString(), 12, 500, kSoftWhite));
    layout->addWidget(userText_, 1);
    logoutIcon_ = new AppIconLabel(QStringLiteral("logout"), kSoftWhite, 20);
    logoutIcon_->setToolTip(QStringLiteral("Cerrar sesión"));
    layout->addWidget(logoutIcon_);

    // The whole row is the button, so the avatar still signs out in the narrow column, where the
    // text and the icon are hidden.
    userRow_ = new AppTappable([this] { Q_EMIT logoutRequested(); }, row);
    userRow_->setObjectName(QStringLiteral("userRow"));
    return userRow_;
}

// Holds both looks of a heading, a title and a thin line, and applyCollapsed shows one of them. It
// finds them by the object names set here, so both names must match there. The property keeps the
// title as given, since the label shows it in capitals.
QWidget* ShellSidebar::sectionHeader(const QString& title) {
    auto* header = new QWidget;
    header->setProperty("sectionTitle", title);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(10, 14, 6, 4);
    auto* label = whiteLabel(title.toUpper(), 11, 700, QColor(255, 255, 255, 115));
    label->setObjectName(QStringLiteral("sectionText"));
    QFont spaced = label->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(spaced);
    layout->addWidget(label);
    QFrame* line = faintLine();
    line->setObjectName(QStringLiteral("sectionLine"));
    layout->addWidget(line);
    return header;
}

void ShellSidebar::setModules(const QList<ShellModule>& modules, int selected) {
    // Later: the old entry may be the one whose click brought us here.
    const auto drop = [this](QWidget* old) {
        old->hide();
        list_->removeWidget(old);
        old->deleteLater();
    };
    for (QWidget* old : headers_)
        drop(old);
    for (SidebarItem* old : items_)
        drop(old);
    headers_.clear();
    items_.clear();
    // Counts headings and entries together, unlike i, which counts modules. If the second of two
    // modules opens a section, the list holds entry 0, heading 1, entry 2, while the second
    // module's index is 1.
    int position = 0;
    for (int i = 0; i < modules.size(); ++i) {
        const ShellModule& module = modules.at(i);
        if (!module.section.isEmpty()) {
            QWidget* header = sectionHeader(module.section);
            headers_.append(header);
            list_->insertWidget(position++, header);
        }
        auto* item = new SidebarItem(module.icon, module.selectedIcon, module.displayLabel());
        item->setObjectName(QStringLiteral("module:") + module.label);
        connect(item, &SidebarItem::clicked, this, [this, i] { Q_EMIT moduleChosen(i); });
        items_.append(item);
        list_->insertWidget(position++, item);
    }
    setSelected(selected);
    // The new entries and headings know nothing of the column's state, so it is applied to them
    // here.
    applyCollapsed();
}

// An index outside the list, such as -1, leaves no entry marked and nothing to scroll to.
void ShellSidebar::setSelected(int index) {
    selected_ = index;
    for (int i = 0; i < items_.size(); ++i)
        items_.at(i)->setSelected(i == index);
    revealSelected();
}

void ShellSidebar::revealSelected() {
    // Once the list is laid out: a module chosen from the search or from a
    // shortcut may sit below the fold of the column.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, as setModules may have put in a shorter list meanwhile.
        if (selected_ >= 0 && selected_ < items_.size())
            scroller_->ensureWidgetVisible(items_.at(selected_), 0, 8);
    });
}

bool ShellSidebar::eventFilter(QObject* watched, QEvent* event) {
    // The list is laid out again when the window shows, resizes or the column
    // opens or closes: the selected module stays in sight.
    if (watched == scroller_->widget() && event->type() == QEvent::Resize)
        revealSelected();
    return SidebarBackdrop::eventFilter(watched, event);
}

void ShellSidebar::setCollapsed(bool collapsed, bool showToggle) {
    // A sidebar built for the drawer is always wide and has no toggle, whatever is asked.
    collapsed_ = collapsed && !enCajon_;
    showToggle_ = showToggle && !enCajon_;
    applyCollapsed();
}

QStringList ShellSidebar::sectionTitles() const {
    QStringList titles;
    for (QWidget* header : headers_)
        titles << header->property("sectionTitle").toString();
    return titles;
}

void ShellSidebar::applyCollapsed() {
    // In the narrow column a scroll bar would push the tiles off centre; the
    // list still scrolls with the wheel and by touch.
    scroller_->setVerticalScrollBarPolicy(collapsed_ ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAsNeeded);
    brandName_->setVisible(!collapsed_);
    userText_->setVisible(!collapsed_);
    logoutIcon_->setVisible(!collapsed_);
    for (SidebarItem* item : items_)
        item->setCollapsed(collapsed_);
    // The narrow column has no room for titles, so a line marks where each section begins.
    for (QWidget* header : headers_) {
        header->findChild<QWidget*>(QStringLiteral("sectionText"))->setVisible(!collapsed_);
        header->findChild<QWidget*>(QStringLiteral("sectionLine"))->setVisible(collapsed_);
    }
    toggle_->setVisible(showToggle_);
    toggle_->setIcon(
        AppIcon::icon(collapsed_ ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                      kSoftWhite, 20));
    toggle_->setText(collapsed_ ? QString() : QStringLiteral("Contraer menú"));
}
