#pragma once

#include "data/models/app_user.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppBox;
class AppIconLabel;
class AppTappable;
class QBoxLayout;
class QComboBox;
class QLineEdit;

// Creates or edits one user: name, username, PIN, role, the permissions of a
// cashier and the sales commission. Nothing is written here: the user it
// returns is saved by the caller.
class UserForm : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kMinPinDigits = 6;

    UserForm(QWidget* context, std::optional<AppUser> user);

    // The user to save, or none when the form was closed without saving.
    static std::optional<AppUser> ask(QWidget* context, std::optional<AppUser> user);

    bool valid() const;
    bool pinNuevo() const;
    bool esPrincipal() const;
    // Closes with the built user; does nothing while the form is not valid.
    void save();
    void setRole(const QString& role);
    void togglePermission(const QString& key);
    void setAllPermissions(bool all);

    const QString& role() const { return role_; }
    const QStringList& permissions() const { return perms_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* usernameField() const { return username_; }
    QLineEdit* pinField() const { return pin_; }
    QLineEdit* comisionField() const { return comision_; }
    QComboBox* baseField() const { return base_; }
    AppTappable* roleCard(const QString& role) const;
    AppTappable* permissionRow(const QString& key) const;
    QWidget* permissionsBlock() const { return permissionsBlock_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct RoleCard {
        QString role;
        AppTappable* tap;
        AppBox* box;
    };
    struct PermissionRow {
        QString key;
        AppTappable* tap;
        AppIconLabel* mark;
    };

    // Two controls in a row, one above the other on a phone.
    QWidget* sideBySide(QList<QWidget*> children);
    QWidget* buildRoleCard(const QString& role, const QString& icon, const QString& name,
                           const QString& description);
    QWidget* buildCommission();
    QWidget* buildPermissions();
    void refresh();
    AppUser built() const;

    std::optional<AppUser> user_;
    QString role_;
    QStringList perms_;
    std::optional<AppUser> result_;

    QLineEdit* name_;
    QLineEdit* username_;
    QLineEdit* pin_;
    QLineEdit* comision_ = nullptr;
    QComboBox* base_ = nullptr;
    QWidget* salesHint_ = nullptr;
    QWidget* permissionsBlock_ = nullptr;
    QList<QBoxLayout*> sideBySideRows_;
    QList<RoleCard> roleCards_;
    QList<PermissionRow> permissionRows_;
};
