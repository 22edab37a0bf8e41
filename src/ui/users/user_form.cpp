/*
 * Builds the form that creates or edits a user and returns the outcome as an AppUser, without
 * writing it to the database. The text fields hold their own contents, while the chosen role and
 * permissions live in role_ and perms_. A change to these, to the name, username or PIN, or to the
 * commission base leads to refresh(), which redraws the marks, shows or hides blocks and sets the
 * save action. save() stores built() in result_ and closes, and ask() reads that result after the
 * dialog has ended.
 */
#include "ui/users/user_form.h"

#include "core/typed_number.h"
#include "data/people/user_repository.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_pin_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;
constexpr int kPercentWidth = 130;
// These two values are the data behind the combo's entries and go into commissionBase as they are.
// Changing one would stop users saved with the old value from being matched when the form opens.
const QString kSales = QStringLiteral("sales");
const QString kProfit = QStringLiteral("profit");

AppLabel* sectionLabel(const QString& text) {
    return new AppLabel(text, {13.5, 800});
}

QString percentText(double percent) {
    // Zero becomes an empty field, the way the form shows "no commission". Twelve significant
    // digits drop trailing zeros and rounding residue: 12.50 shows as "12.5" and
    // 0.30000000000000004 as "0.3".
    return percent == 0 ? QString() : QString::number(percent, 'g', 12);
}

// The field stops at the longest name a user may have and says why when a
// key or a paste goes past it.
AppInput* nameInput(QLineEdit* field, const QString& label, const QString& tooLong,
                    const AppInputOptions& options = {}) {
    // The limit is what makes QLineEdit emit inputRejected for the excess, and that signal is what
    // brings up the message below.
    field->setMaxLength(AppUser::kMaxNameLength);
    AppInput* input = appInput(field, label, options);
    QObject::connect(field, &QLineEdit::inputRejected, input,
                     [input, tooLong] { input->setError(tooLong); });
    // A paste that was cut short is announced before its edit: only a shorter text clears it.
    QObject::connect(field, &QLineEdit::textEdited, input, [input](const QString& text) {
        // A field that is exactly full keeps its message; deleting one character brings the size
        // under the limit and clears it.
        if (text.size() < AppUser::kMaxNameLength)
            input->setError({});
    });
    return input;
}

}  // namespace

// The base class reads user before it is moved into user_. After that the parameter must not be
// relied on, so role_ and perms_ read user_, which has to be initialised ahead of them. A new user
// starts as cajero with only the "sell_credit" permission.
UserForm::UserForm(QWidget* context, std::optional<AppUser> user)
    : AppDialog(context, user ? QStringLiteral("edit") : QStringLiteral("person_add"),
                user ? QStringLiteral("Editar usuario") : QStringLiteral("Nuevo usuario"),
                QStringLiteral("El PIN es con lo que entra al sistema."), new QWidget(), kWidth),
      user_(std::move(user)),
      role_(user_ ? user_->role : AppUser::kCajero),
      perms_(user_ ? user_->permissions : QStringList{QStringLiteral("sell_credit")}) {
    setCloseLabel(QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    name_ = new QLineEdit(user_ ? user_->name : QString());
    name_->setObjectName(QStringLiteral("UserName"));
    layout->addWidget(
        nameInput(name_, QStringLiteral("Nombre completo *"), UserRepository::nameTooLong()));

    username_ = new QLineEdit(user_ ? user_->username : QString());
    username_->setObjectName(QStringLiteral("UserUsername"));
    // The field starts empty for an existing user too: the current PIN is not filled in, and the
    // hint tells that leaving it blank keeps it.
    pin_ = new AppPinField;
    pin_->setObjectName(QStringLiteral("UserPin"));
    layout->addWidget(sideBySide(
        {nameInput(username_, QStringLiteral("Usuario *"), UserRepository::usernameTooLong(),
                   {.helper = QStringLiteral("Para identificarlo acá adentro")}),
         appInput(pin_, QStringLiteral("PIN *"),
                  {.helper = QStringLiteral("Mínimo 6 dígitos · es con lo que entra"),
                   .hint = user_ ? QStringLiteral("Vacío: se queda el que tiene") : QString()})}));

    layout->addWidget(sectionLabel(QStringLiteral("Rol")));
    layout->addWidget(sideBySide(
        {buildRoleCard(AppUser::kAdmin, QStringLiteral("verified_user"),
                       QStringLiteral("Administrador"),
                       QStringLiteral("Puede todo: configuración, informes, costos y caja.")),
         buildRoleCard(AppUser::kCajero, QStringLiteral("person"), QStringLiteral("Cajero"),
                       QStringLiteral("Vende y cobra. Lo demás, solo lo que le marqués."))}));

    layout->addWidget(buildCommission());
    // The notice only explains the rule; setRole() is what refuses the change of role.
    if (esPrincipal())
        layout->addWidget(new AppNoticeBox(
            QStringLiteral("lock"), {},
            QStringLiteral("Es el administrador principal: no puede pasar a cajero ni ser borrado, "
                           "para que el negocio nunca se quede sin nadie que entre a "
                           "Configuración."),
            AppColorRole::muted));
    layout->addWidget(buildPermissions());

    // These are the three fields valid() reads, so the save action follows each change in them.
    // The commission percentage is left out because it has no part in that check.
    for (QLineEdit* field : {name_, username_, pin_})
        connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
    // The first refresh gives the cards their look and the dialog its save action. It uses base_,
    // salesHint_ and permissionsBlock_ without null tests, so it must come after the blocks are
    // built.
    refresh();
}

QWidget* UserForm::sideBySide(QList<QWidget*> children) {
    auto* row = new QWidget;
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* child : children)
        layout->addWidget(child, 1, Qt::AlignTop);
    // The layout is remembered so that resizeEvent() can turn it. Top alignment above keeps fields
    // level when only one has helper text under it.
    sideBySideRows_.append(layout);
    return row;
}

void UserForm::resizeEvent(QResizeEvent* event) {
    AppDialog::resizeEvent(event);
    // A phone has no room for two fields side by side.
    const auto direction =
        ScreenSizeContext::isPhone(width()) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Only the direction changes; the widgets stay the same, so typed text survives a resize. The
    // commission fields are in this list too, although they are not made by sideBySide().
    for (QBoxLayout* row : std::as_const(sideBySideRows_))
        row->setDirection(direction);
}

std::optional<AppUser> UserForm::ask(QWidget* context, std::optional<AppUser> user) {
    UserForm form(context, std::move(user));
    // The form lives on this stack frame, so its result is returned by value before the form is
    // destroyed.
    if (!form.run())
        return std::nullopt;
    return form.result_;
}

QWidget* UserForm::buildRoleCard(const QString& role, const QString& icon, const QString& name,
                                 const QString& description) {
    auto* box = new AppBox;
    auto* row = rowLayout(box, 10, 12);
    row->addWidget(new AppIconTile(icon, AppColorRole::accent, {36, 20, 11, 0.14}, box), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppLabel(name, {14, 800}, box));
    auto* line = wrappedLabel(description, {12, 400, AppColorRole::muted}, box);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    // The role is captured by value because the handler runs long after the reference parameter
    // has ended.
    auto* tap = new AppTappable([this, role] { setRole(role); }, box);
    tap->setObjectName(QStringLiteral("Role_") + role);
    // refresh() needs the box to recolour the card, and roleCard() hands out the tappable around
    // it.
    roleCards_.append({role, tap, box});
    return tap;
}

QWidget* UserForm::buildCommission() {
    auto* block = new QWidget;
    auto* layout = columnLayout(block, 6);
    layout->addWidget(sectionLabel(QStringLiteral("Comisión por vender")));
    layout->addWidget(new AppLabel(QStringLiteral("Dejalo vacío si esta persona no gana comisión."),
                                   {12.5, 400, AppColorRole::muted}));

    comision_ = new QLineEdit(user_ ? percentText(user_->commissionPercent) : QString());
    comision_->setObjectName(QStringLiteral("UserComision"));
    comision_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* percent =
        appInput(comision_, QStringLiteral("Porcentaje"), {.suffix = QStringLiteral("%")});
    percent->setFixedWidth(kPercentWidth);

    base_ = new QComboBox;
    base_->setObjectName(QStringLiteral("UserComisionBase"));
    base_->addItem(QStringLiteral("Lo vendido (sin ISV)"), kSales);
    base_->addItem(QStringLiteral("La ganancia"), kProfit);
    // The index depends on the order of the two entries above. Anything other than "profit",
    // including a new user, selects the first entry, the sales base.
    base_->setCurrentIndex(user_ && user_->commissionBase == kProfit ? 1 : 0);

    auto* fields = new QBoxLayout(QBoxLayout::LeftToRight);
    fields->setSpacing(12);
    fields->addWidget(percent, 0, Qt::AlignTop);
    fields->addWidget(appComboInput(base_, QStringLiteral("Sobre qué")), 1, Qt::AlignTop);
    sideBySideRows_.append(fields);
    layout->addLayout(fields);

    // The advice in numbers: an item sold at 100 that cost 80 pays 5 at 5% of the sale, or 1 at 5%
    // of the profit. After a discount of 10 the first falls only to 4.50, while the second halves
    // to 0.50.
    salesHint_ = new AppNoticeBox(
        QStringLiteral("info_outline"), {},
        QStringLiteral("Si esta persona puede dar descuentos, conviene pagarle sobre la ganancia: "
                       "cobrando sobre lo vendido le sale más a cuenta rebajar, porque su comisión "
                       "baja poquito y la del negocio se la come entera."),
        AppColorRole::accent);
    layout->addWidget(salesHint_);
    // Connected only after the entries are in, because adding the first one already changes the
    // index. A refresh at that point would reach permissionsBlock_, which is built later.
    connect(base_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    return block;
}

QWidget* UserForm::buildPermissions() {
    permissionsBlock_ = new QWidget;
    auto* layout = columnLayout(permissionsBlock_, 4);
    auto* all = appTextButton(QStringLiteral("Marcar todos"));
    all->setObjectName(QStringLiteral("PermissionsAll"));
    connect(all, &QPushButton::clicked, this, [this] { setAllPermissions(true); });
    auto* none = appTextButton(QStringLiteral("Ninguno"));
    none->setObjectName(QStringLiteral("PermissionsNone"));
    connect(none, &QPushButton::clicked, this, [this] { setAllPermissions(false); });
    auto* heading = new QHBoxLayout;
    heading->addWidget(sectionLabel(QStringLiteral("Permisos")), 1);
    heading->addWidget(all);
    heading->addWidget(none);
    layout->addLayout(heading);

    for (const Permission& permission : kPermissions()) {
        auto* content = new QWidget;
        auto* row = rowLayout(content, 10, QMargins(4, 6, 4, 6));
        auto* mark = new AppIconLabel(QStringLiteral("radio_button_unchecked"), AppColorRole::muted,
                                      22, content);
        row->addWidget(mark, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new AppLabel(permission.label, {13.5, 700}, content));
        auto* hint = wrappedLabel(permission.hint, {12, 400, AppColorRole::muted}, content);
        texts->addWidget(hint);
        row->addLayout(texts, 1);
        // The key is copied so that the handler owns it and does not hold a reference to the
        // loop's entry.
        const QString key = permission.key;
        auto* tap = new AppTappable([this, key] { togglePermission(key); }, content);
        tap->setObjectName(QStringLiteral("Permission_") + key);
        // The mark is kept because refresh() swaps its icon and ink; the row itself is not rebuilt
        // when a permission changes.
        permissionRows_.append({key, tap, mark});
        layout->addWidget(tap);
    }
    return permissionsBlock_;
}

bool UserForm::esPrincipal() const {
    return user_ && user_->isOwner;
}

bool UserForm::pinNuevo() const {
    return !user_ || !pin_->text().isEmpty();
}

bool UserForm::valid() const {
    const QString pin = pin_->text().trimmed();
    // A new user needs a PIN of at least kMinPinDigits. An existing one may leave it blank, but a
    // PIN that has been started must reach the full length: with a minimum of 6, "123" fails while
    // an empty field passes.
    const bool pinOk = pin.size() >= kMinPinDigits || (user_ && pin.isEmpty());
    return !name_->text().trimmed().isEmpty() && !username_->text().trimmed().isEmpty() && pinOk;
}

void UserForm::setRole(const QString& role) {
    // The main administrator can only be set to admin. A tap on the other card returns before
    // role_ changes, so the cards stay as they were.
    if (role != AppUser::kAdmin && esPrincipal())
        return;
    role_ = role;
    refresh();
}

void UserForm::togglePermission(const QString& key) {
    // Removing all matches clears a key even if the stored list held it twice, so one tap is
    // enough to take it away.
    if (perms_.contains(key))
        perms_.removeAll(key);
    else
        perms_.append(key);
    refresh();
}

void UserForm::setAllPermissions(bool all) {
    // The list is rebuilt from kPermissions(), so a stored key that is not among them is dropped
    // by either button, whereas single toggles leave it in place.
    perms_.clear();
    if (all) {
        for (const Permission& permission : kPermissions())
            perms_.append(permission.key);
    }
    refresh();
}

AppTappable* UserForm::roleCard(const QString& role) const {
    for (const RoleCard& card : roleCards_) {
        if (card.role == role)
            return card.tap;
    }
    // A role without a card gives null, so callers have to test the result.
    return nullptr;
}

AppTappable* UserForm::permissionRow(const QString& key) const {
    for (const PermissionRow& row : permissionRows_) {
        if (row.key == key)
            return row.tap;
    }
    return nullptr;
}

// Brings the widgets in line with role_, perms_ and the fields. It changes none of that state, so
// it can be called at any time once the form is built.
void UserForm::refresh() {
    for (const RoleCard& card : roleCards_) {
        const bool chosen = card.role == role_;
        card.box->setDecoration(
            {chosen ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::surface),
             AppInk(chosen ? AppColorRole::accent : AppColorRole::line), 14, chosen ? 0.08 : 1.0});
    }
    for (const PermissionRow& row : permissionRows_) {
        const bool granted = perms_.contains(row.key);
        row.mark->setName(granted ? QStringLiteral("check_circle")
                                  : QStringLiteral("radio_button_unchecked"));
        row.mark->setInk(granted ? AppColorRole::accent : AppColorRole::muted);
    }
    // Hiding the block leaves perms_ untouched, so switching to admin and back to cajero before
    // saving brings the same marks back.
    permissionsBlock_->setVisible(role_ != AppUser::kAdmin);
    salesHint_->setVisible(base_->currentData().toString() == kSales);
    // The action is set again on each refresh. While something is missing the label asks for it
    // and the handler is empty, so pressing it does not reach save().
    if (valid())
        setAction(QStringLiteral("Guardar usuario"), QStringLiteral("save"), [this] { save(); });
    else
        setAction(QStringLiteral("Completá los datos"), QStringLiteral("save"), {});
}

AppUser UserForm::built() const {
    AppUser user;
    // An edit carries the id of the user it was opened with; for a new user the id keeps its
    // default.
    if (user_)
        user.id = user_->id;
    user.name = name_->text().trimmed();
    user.username = username_->text().trimmed();
    // This is empty when an edit left the PIN blank, so whoever stores the user has to read empty
    // as "keep the current one".
    user.pin = pin_->text().trimmed();
    user.role = role_;
    // An admin goes out with an empty list, since that role may do everything; marks left in
    // perms_ from before the switch are not saved.
    user.permissions = role_ == AppUser::kAdmin ? QStringList() : perms_;
    user.isOwner = false;
    user.commissionPercent = readTypedNumber(comision_->text());
    user.commissionBase = base_->currentData().toString();
    return user;
}

void UserForm::save() {
    if (!valid())
        return;
    // The result must be in place before the dialog closes, because ask() reads it as soon as
    // run() returns.
    result_ = built();
    closeWith(true);
}
