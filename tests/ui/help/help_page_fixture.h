#pragma once

#include "support/temp_company.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HelpPage;
class QWidget;

// The help page in a shown window over a temporary company, with the
// manual's folders in temporary ones and the file launcher standing in.
class HelpPageTest : public ::testing::Test {
protected:
    HelpPageTest();
    ~HelpPageTest() override;

    HelpPage* showPage(int width = 1366, int height = 768);
    void type(const QString& text);
    // The ids of the guide rows shown, in order.
    QStringList shownIds() const;
    // The category headings shown above the rows.
    QStringList headings() const;
    void clickRow(const QString& id);

    TempCompany company;
    QTemporaryDir documents;
    QTemporaryDir appSupport;
    QString documentsRoot;
    QStringList launched;
    QStringList moduleCalls;  // what the page asked the shell to show
    HelpPage* page = nullptr;
    QWidget* host = nullptr;
};
