#pragma once

#include "datos_fixture.h"

#include "data/demo/demo_data_service.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class AppExec;
class AppModalOverlay;
class DemoRubroCard;

// What a replaced seeding saw.
struct Seeding {
    std::atomic<int> runs{0};
    QString rubroKey;
    DemoLoad load;
};

// What the window did while a load ran: the timer's beats and each figure
// the step bar showed.
struct BarWatch {
    int beats = 0;
    QStringList shown;
    // The steps named under the bar, in the order they showed.
    QStringList steps;
};

// The data page with its seeding replaced by the test's, and the dialogs of
// a load answered.
class DemoCardFixture : public DatosFixture {
protected:
    ~DemoCardFixture() override;

    // The visible card of the sample with that key.
    DemoRubroCard* sampleCard(const QString& key);
    void tap(const QString& key);
    // Replaces the seeding by `work`, counting its runs; the result names the sample.
    void seedWith(std::function<DemoResult(AppExec&, const DemoLoad&)> work);
    // Confirms the next question and keeps the texts of the dialog after it,
    // which `look` sees before it is closed with its button.
    void confirmAndReadResult(std::function<void(AppModalOverlay*)> look = {});
    QStringList backupFiles() const;
    // Taps the sample, confirms, and watches the window every 10 ms until
    // the load is over.
    BarWatch loadWatchingTheBar(const QString& key);

    std::shared_ptr<Seeding> seeding_ = std::make_shared<Seeding>();
    QString confirmation_;
    QString result_;
    QString resultClose_;
};

// Counts as a sample load gives them, with `batches` batches.
DemoResult countedResult(int batches);
