/*
 * Builds the user administration screen and keeps it in step with the repository. load() reads the
 * users and the names that share a PIN into members, and the warning, the stat cards and the list
 * are drawn from those. Typing in the search field refilters the users already in memory, without
 * another read. After a create, edit or delete that went through, load() runs again and a toast
 * confirms it. The widgets must exist before the first load(), which is why it closes the
 * constructor.
 */
#include "ui/users/users_page.h"

#include "auth/auth_service.h"
#include "core/user_error.h"
#include "data/people/user_repository.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/actions/remove_confirmed.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/grid_rows.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/users/user_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGap = 16;
constexpr int kManyAdmins = 3;

// Empty both when nobody is signed in and when the signed-in user carries no id, so callers cannot
// tell the two apart.
std::optional<qint64> signedInUserId() {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    return user ? user->id : std::nullopt;
}

}  // namespace

UsersPage::UsersPage(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    auto* column = column_;
    column->setSpacing(kGap);
    outer->addWidget(new AppScroller(content, Qt::Vertical, this));

    auto* add = new AppPrimaryButton(QStringLiteral("person_add"), QStringLiteral("Nuevo usuario"),
                                     [this] { openForm(std::nullopt); });
    add->setObjectName(QStringLiteral("NewUser"));
    column->addWidget(new AppPageHeader(
        QStringLiteral("manage_accounts"), QStringLiteral("Usuarios y permisos"),
        QStringLiteral("Quién entra al sistema y qué puede hacer. Dale a cada cajero solo lo que "
                       "necesita."),
        {add}));

    sharedPinWarning_ =
        new AppNoticeBox(QStringLiteral("warning"), QStringLiteral("Hay personas con el mismo PIN"),
                         {}, AppColorRole::danger, content);
    sharedPinWarning_->setObjectName(QStringLiteral("SharedPinWarning"));
    column->addWidget(sharedPinWarning_);

    stats_ = new QWidget(content);
    statsLayout_ = new QGridLayout(stats_);
    statsLayout_->setContentsMargins(0, 0, 0, 0);
    statsLayout_->setSpacing(kGap);
    column->addWidget(stats_);

    auto* listCard = new AppBox(content);
    auto* list = columnLayout(listCard, 12, 18);
    list->addWidget(new AppCardTitle(QStringLiteral("group"), QStringLiteral("Lista de usuarios")));
    // The callback ignores the text it receives, since visible() reads the field itself. The stat
    // cards are left alone: they count the whole user list, not the matches.
    search_ = new AppSearchField(QStringLiteral("Buscar por nombre o usuario..."),
                                 [this](const QString&) { rebuildList(); });
    list->addWidget(search_);
    // The rows get a container of their own so that rebuildList() can empty its layout without
    // touching the title and the search field above.
    auto* rows = new QWidget(listCard);
    listLayout_ = columnLayout(rows, 10);
    list->addWidget(rows);
    column->addWidget(listCard);

    column->addWidget(new AppNoticeBox(
        QStringLiteral("lightbulb_outline"), {},
        QStringLiteral("Crealé su propio usuario a cada persona, aunque sean de confianza. Con "
                       "usuarios compartidos no hay forma de saber quién hizo qué cuando falta "
                       "dinero en la caja."),
        AppColorRole::warning, content));
    column->addStretch();

    new ModuleRefresh(this, QLatin1String(kModuleLabel), [this] { load(); }, {search_});
    load();
}

// Both rebuild calls read users_, so they must come after it is assigned. The search text is not
// reset here, so an active filter still applies to the new list.
void UsersPage::load() {
    const UserRepository users;
    users_ = users.all();
    sharedPinNames_ = users.duplicatedPins();
    // The names open the sentence: with Ana and Luis the text starts "Ana, Luis. Ahora se entra".
    // With no names it would start at the full stop, but the box is then hidden just below.
    sharedPinWarning_->setText(
        sharedPinNames_.join(QStringLiteral(", ")) +
        QStringLiteral(". Ahora se entra sólo con el PIN, así que el sistema no puede "
                       "distinguirlos: las ventas, la caja y la bitácora van a quedar a nombre de "
                       "uno solo. Cambiales el PIN a los demás."));
    sharedPinWarning_->setVisible(!sharedPinNames_.isEmpty());
    rebuildStats();
    rebuildList();
}

// Matches the trimmed query as a substring of the name or the username, ignoring case: " ANA "
// finds "Mariana". A blank query returns the full list, and matches keep the order of users_.
QList<AppUser> UsersPage::visible() const {
    const QString query = search_->text().trimmed().toLower();
    if (query.isEmpty())
        return users_;
    QList<AppUser> found;
    for (const AppUser& user : users_) {
        if (user.name.toLower().contains(query) || user.username.toLower().contains(query))
            found << user;
    }
    return found;
}

// Counts the administrators and takes the remaining users as cashiers: 5 users with 2
// administrators show 5, 2 and 3. A third administrator turns the caption into a warning.
void UsersPage::rebuildStats() {
    const auto admins = std::count_if(users_.cbegin(), users_.cend(),
                                      [](const AppUser& user) { return user.isAdmin(); });
    const bool many = admins >= kManyAdmins;
    auto* adminCard = new AppStatCard(QStringLiteral("verified_user"),
                                      QStringLiteral("Administradores"), QString::number(admins),
                                      many ? QStringLiteral("Son muchos: el admin puede todo")
                                           : QStringLiteral("Pueden todo sin restricción"),
                                      AppColorRole::accent);
    adminCard->setObjectName(QStringLiteral("AdminsCard"));
    adminCard->captionLabel()->setTextStyle(
        {12, 600, many ? AppColorRole::warning : AppColorRole::teal});
    // Deleting a widget also takes it out of its Qt layout. The list holds dangling pointers until
    // the next statement refills it, so nothing may read statCards_ in between.
    qDeleteAll(statCards_);
    statCards_ = {
        new AppStatCard(QStringLiteral("group"), QStringLiteral("Usuarios"),
                        QString::number(users_.size()), QStringLiteral("Con acceso al sistema"),
                        AppColorRole::accent),
        adminCard,
        new AppStatCard(QStringLiteral("person"), QStringLiteral("Cajeros"),
                        QString::number(users_.size() - admins),
                        QStringLiteral("Con permisos limitados"), AppColorRole::teal),
    };
    arrangeStats();
}

// Puts the cards side by side only above kWideMinWidth: a width of 820 still stacks them in one
// column, 821 gives one row of three. The choice is stored so that resizeEvent() rearranges them
// only when the width crosses the limit.
void UsersPage::arrangeStats() {
    statsInOneRow_ = width() > kWideMinWidth;
    placeInRows(statsLayout_, statCards_, statsInOneRow_ ? static_cast<int>(statCards_.size()) : 1);
}

void UsersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int margin = ScreenSizeContext::isPhone(width()) ? 14 : 24;
    column_->setContentsMargins(margin, 20, margin, 24);
    if (statsInOneRow_ != (width() > kWideMinWidth))
        arrangeStats();
}

void UsersPage::rebuildList() {
    clearLayout(listLayout_);
    const QList<AppUser> shown = visible();
    // The empty state stands for two cases: no users at all, and a search without matches.
    if (shown.isEmpty()) {
        listLayout_->addWidget(
            new AppEmptyState(QStringLiteral("person_off"), QStringLiteral("No hay usuarios"),
                              QStringLiteral("Creá uno para cada persona que atiende la caja.")));
        return;
    }
    for (const AppUser& user : shown)
        listLayout_->addWidget(userCard(user));
}

// Builds one card from a snapshot of the user. The button callbacks capture that user by value
// because load() replaces users_, which would leave a reference into it dangling. For the same
// reason openForm() and remove() do not use their argument after load(): the rebuild clears the
// cards these callbacks belong to.
QWidget* UsersPage::userCard(const AppUser& user) {
    auto* card = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 14});
    card->setProperty("userId", user.id.value_or(0));
    auto* column = columnLayout(card, 8, QMargins(14, 12, 14, 12));

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(
        new AppIconTile(user.isAdmin() ? QStringLiteral("verified_user") : QStringLiteral("person"),
                        user.isAdmin() ? AppColorRole::accent : AppColorRole::teal,
                        {40, 22, 20, 0.13}, card),
        0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = new AppLabel(user.name, {15, 800}, card);
    name->setMaxLines(1);
    texts->addWidget(name);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(8);
    badgeRow->addWidget(
        new AppPill(user.isAdmin() ? QStringLiteral("Administrador") : QStringLiteral("Cajero"),
                    user.isAdmin() ? AppColorRole::accent : AppColorRole::teal, {}, true, card));
    auto* username = new AppLabel(QStringLiteral("Usuario: ") + user.username,
                                  {12.5, 500, AppColorRole::muted}, card);
    username->setMaxLines(1);
    badgeRow->addStretch();
    texts->addLayout(badgeRow);
    // Under the role's pill: beside it on a phone it read "U…".
    texts->addWidget(username);
    top->addLayout(texts, 1);
    auto* edit = new AppRowAction(
        QStringLiteral("edit"), QStringLiteral("Editar"), AppColorRole::accent,
        [this, user] { openForm(user); }, card);
    edit->setObjectName(QStringLiteral("EditUser"));
    auto* erase = new AppRowAction(
        QStringLiteral("delete_outline"), QStringLiteral("Eliminar"), AppColorRole::danger,
        [this, user] { remove(user); }, card);
    erase->setObjectName(QStringLiteral("DeleteUser"));
    top->addWidget(edit, 0, Qt::AlignTop);
    top->addWidget(erase, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(permissionLine(user, card));
    return card;
}

// Chooses between three cases, and the order counts: an administrator gets the full-access line
// whatever permissions are stored, a cashier with none gets the cash-only line, and the rest get
// pills.
QWidget* UsersPage::permissionLine(const AppUser& user, QWidget* parent) {
    if (user.isAdmin())
        return new AppLabel(QStringLiteral("Puede hacer todo, sin restricciones"),
                            {12.5, 500, AppColorRole::muted}, parent);
    if (user.permissions.isEmpty())
        return new AppLabel(QStringLiteral("Solo puede vender de contado"),
                            {12.5, 500, AppColorRole::muted}, parent);
    auto* pills = new QWidget(parent);
    pills->setObjectName(QStringLiteral("PermissionPills"));
    auto* flow = new FlowLayout(pills, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // Walks the catalogue instead of the user's own keys, so pills follow the same order on each
    // card, and a stored key missing from the catalogue gets no pill.
    for (const Permission& permission : kPermissions()) {
        if (user.permissions.contains(permission.key))
            flow->addWidget(new AppPill(permission.label, AppColorRole::success,
                                        QStringLiteral("check"), true, pills));
    }
    return pills;
}

// Closing the form without saving ends here with nothing changed. Otherwise the write runs inside
// guarded(), and a false result skips both the reload and the success toast.
void UsersPage::openForm(const std::optional<AppUser>& user) {
    const std::optional<AppUser> edited = UserForm::ask(this, user);
    if (!edited)
        return;
    const bool saved = guarded(this, [&] {
        const UserRepository users;
        // Throwing here leaves the lambda before either write.
        if (users.usernameExists(edited->username, edited->id))
            throw UserError(QStringLiteral("El usuario \"%1\" ya existe").arg(edited->username));
        // An id means an existing user. The edited user is const and keeps its empty id through
        // create(), so the toast after the save can rely on the same test.
        if (edited->id)
            users.update(*edited, signedInUserId());
        else
            users.create(*edited);
    });
    if (!saved)
        return;
    load();
    AppToast::success(this, edited->id ? QStringLiteral("Usuario actualizado")
                                       : QStringLiteral("Usuario creado"));
}

// Without an id there is nothing to address in the repository, so no question is asked. The list
// is reloaded only after removeConfirmed() returns true.
void UsersPage::remove(const AppUser& user) {
    if (!user.id)
        return;
    if (!removeConfirmed(this, QStringLiteral("¿Eliminar a \"%1\"?").arg(user.name),
                         [&] { UserRepository().remove(*user.id, signedInUserId()); }))
        return;
    load();
    AppToast::success(this, QStringLiteral("Usuario eliminado"));
}
