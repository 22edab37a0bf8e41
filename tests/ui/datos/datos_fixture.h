#pragma once

#include "support/temp_company.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class DatosPage;
class QWidget;

// A data page on a temporary company, with the file dialogs answered by the
// test and the restart replaced by a counter.
class DatosFixture : public ::testing::Test {
protected:
    DatosFixture();
    ~DatosFixture() override;

    DatosPage* showPage(int width = 1366, int height = 768);
    QString backupsDir() const;
    // A backup file of `bytes` bytes in the backups folder, last changed at `when`.
    QString placeBackup(const QString& name, const QDateTime& when, qint64 bytes = 1024) const;
    qint64 count(const QString& sql);
    // Clicks the visible button with that text and waits for the page's long work.
    void clickAndWait(const QString& text);
    void waitIdle();
    QString lastToast() const;
    // Answers the next kit dialog with its confirm button, or closes it.
    static void answerNextDialog(bool confirm);

    TempCompany company_;
    QString fileAnswer_;
    QStringList askedTitles_;
    int restarts_ = 0;
    DatosPage* page_ = nullptr;
    QWidget* host_ = nullptr;
};
