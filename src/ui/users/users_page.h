#pragma once

#include "data/models/app_user.h"

#include <QWidget>

#include <optional>

class AppNoticeBox;
class AppSearchField;
class QGridLayout;
class QVBoxLayout;

// The module "Usuarios": the users of the open company with their roles and
// permissions, the warning about users who share a PIN, and the form that
// creates and edits them. Every rule lives in UserRepository; its refusals
// show as error toasts and leave the users as they were.
class UsersPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMinWidth = 820;
    static constexpr const char* kModuleLabel = "Usuarios";

    explicit UsersPage(QWidget* parent = nullptr);

    void load();
    // Opens the form on a user, or on a new one, and saves what it returns.
    void openForm(const std::optional<AppUser>& user);
    // Asks and deletes.
    void remove(const AppUser& user);
    // The users that match the search text.
    QList<AppUser> visible() const;

    const QList<AppUser>& users() const { return users_; }
    const QStringList& sharedPinNames() const { return sharedPinNames_; }
    AppSearchField* searchField() const { return search_; }
    bool statsInOneRow() const { return statsInOneRow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildStats();
    void rebuildList();
    void arrangeStats();
    QWidget* userCard(const AppUser& user);
    QWidget* permissionLine(const AppUser& user, QWidget* parent);

    QList<AppUser> users_;
    QStringList sharedPinNames_;
    bool statsInOneRow_ = false;

    QVBoxLayout* column_;
    AppNoticeBox* sharedPinWarning_;
    QWidget* stats_;
    QGridLayout* statsLayout_;
    QList<QWidget*> statCards_;
    AppSearchField* search_;
    QVBoxLayout* listLayout_;
};
