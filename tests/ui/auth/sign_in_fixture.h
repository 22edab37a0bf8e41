#pragma once

#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

class LoginScreen;
class QWidget;

// A fresh installation in a temporary data folder: the registry loaded and
// its first company ("Mi Negocio", with sample products) open.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sign-in screen in a shown window of the given size.
    LoginScreen* showLogin(int width = 1366, int height = 768);

    TempDataDir data_;
    int loggedIn_ = 0;
};
