#pragma once

#include "support/temp_company.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class ConfiguracionPage;
class QLineEdit;
class QWidget;

// A settings page on a temporary company, with the file dialogs answered by
// the test and the close-to-tray setting recorded instead of applied.
class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture();
    ~ConfigFixture() override;

    ConfiguracionPage* showPage(int width = 1366, int height = 768);
    // The visible text field under the label `label` (the `index`-th of
    // that name), or null.
    QLineEdit* fieldNamed(const QString& label, int index = 0) const;
    // Clears the field and types `text` into it with the keyboard.
    void type(const QString& label, const QString& text, int index = 0) const;
    void clickSave() const;
    QString meta(const QString& key) const;
    qint64 count(const QString& sql) const;
    QVariant value(const QString& sql) const;
    // Makes every write of `key` to app_meta fail, on the company's file.
    void refuseMetaKey(const QString& key) const;

    TempCompany company_;
    QString fileAnswer_;
    bool closeToTray_ = false;
    QList<bool> trayCalls_;
    ConfiguracionPage* page_ = nullptr;
    QWidget* host_ = nullptr;
};
