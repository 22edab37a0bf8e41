#pragma once

#include "db/app_exec.h"
#include "support/temp_company.h"

#include <QString>

#include <gtest/gtest.h>

// A fresh local company, open and current, with its pictures folder beside
// the database.
class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void addProduct(const QString& code, const QString& name);
    // The names of the products, in code order.
    static QStringList productNames(AppExec& exec);
    void makeCurrentRemote();

    TempCompany company_;
};
