#pragma once

#include "data/models/app_user.h"
#include "db/row.h"
#include "support/temp_company.h"

#include <functional>

#include <gtest/gtest.h>

class AppRowAction;
class UserForm;
class UsersPage;

// A temporary company signed in as its principal administrator, with the
// users page shown in a window.
class UsersPageTest : public ::testing::Test {
protected:
    static constexpr auto kOwnerPin = "5820";

    void SetUp() override;
    void TearDown() override;

    UsersPage* showPage(int width = 1366, int height = 768);
    qint64 addUser(const QString& name, const QString& role, const QString& pin,
                   const QStringList& permissions = {});
    std::optional<AppUser> user(qint64 id) const;
    // The users table as stored, for checks that a refusal wrote nothing.
    Rows usersTable();
    // The row action ("EditUser" or "DeleteUser") of a user's card.
    AppRowAction* rowAction(qint64 userId, const char* action) const;
    // Opens the form with `open`, lets `fill` act on it and presses its main button.
    void throughForm(const std::function<void()>& open, const std::function<void(UserForm*)>& fill);
    // Opens the delete confirmation of a user and confirms.
    void confirmDelete(qint64 userId);

    TempCompany company;
    UsersPage* page = nullptr;
    qint64 ownerId = 0;
};
