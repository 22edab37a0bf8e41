/*
 * Drives the repairs page for its tests: it stores rows straight in the test company, builds the
 * page under a fixed clock and plays the user with clicks and typing. The usual order is data
 * first, then showPage(), then openDetail(), which sets the sheet that clickAndAnswer() and
 * shown() work on. Dialog handlers are registered before the click that opens the dialog, and
 * their outcome is checked once the click returns. Sign-in, business kind and the link opener are
 * shared by the whole process, so the destructor puts them back.
 */
#include "repairs_fixture.h"

#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "core/whatsapp.h"
#include "data/company/database_task.h"
#include "data/models/app_user.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repair_detail_page.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

RepairsHarness::RepairsHarness() {
    // Links are collected instead of opened, and returning true reports success to the caller.
    WhatsApp::setOpener([this](const QUrl& link) {
        links << link;
        return true;
    });
}

// Widgets go first, while the session and settings they may use still stand. The opener must be
// replaced because it captures this object.
RepairsHarness::~RepairsHarness() {
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    AuthService::instance().logout();
    WhatsApp::setOpener({});
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("general")));
}

void RepairsHarness::useKind(const QString& key) {
    BusinessKind::save(BusinessKind::byKey(key));
}

qint64 RepairsHarness::addCustomer(const QString& name, const QString& phone) {
    return company.db().insert(QStringLiteral("customers"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}});
}

// The reference comes from the row count, so the first repair is REP-00001. Add repairs before
// deleting any, or a number could repeat.
qint64 RepairsHarness::addRepair(const StoredRepair& stored) {
    const qint64 number = count(QStringLiteral("repairs")) + 1;
    Repair repair;
    repair.reference = QStringLiteral("REP-%1").arg(number, 5, 10, QLatin1Char('0'));
    // Ages count back from the page's clock, not the real one: hoursAgo = 2 means 7200 seconds
    // before pageNow.
    repair.receivedAt = pageNow.addSecs(static_cast<qint64>(-stored.hoursAgo * 3600));
    repair.brand = stored.brand;
    repair.model = stored.model;
    repair.status = stored.status;
    repair.customerName = stored.customerName;
    repair.customerPhone = stored.customerPhone;
    repair.serial = stored.serial;
    repair.unlockCode = stored.unlockCode;
    repair.reportedFault = QStringLiteral("No carga");
    repair.promisedAt = stored.promisedAt;
    repair.warrantyUntil = stored.warrantyUntil;
    repair.note = stored.note;
    repair.quoted = stored.quoted;
    repair.labor = stored.labor;
    repair.deposit = stored.deposit;
    // Closed repairs also need a delivery time; one minute before the page's present keeps it in
    // the past.
    if (Repair::isClosedStatus(stored.status))
        repair.deliveredAt = DateTimeText::isoLocal(pageNow.addSecs(-60));
    return company.db().insert(QStringLiteral("repairs"), repair.toMap());
}

RepairsPage* RepairsHarness::showPage(int width, int height) {
    page = new RepairsPage;
    // Set before load() so the first load already sees the test's time. The lambda reads pageNow
    // at each call, so a later change to it reaches the page too.
    page->setClock([this] { return pageNow; });
    page->load();
    host = showHost(page, width, height);
    waitUntil([this] { return !page->loading(); });
    settleLayouts();
    return page;
}

// Returns null when the pushed page is not a repair sheet, so callers assert on the result before
// using it.
RepairDetailPage* RepairsHarness::openDetail(qint64 repairId) {
    page->open(repairId);
    auto* detail = qobject_cast<RepairDetailPage*>(page->pushedPage());
    if (!detail)
        return nullptr;
    waitUntil([detail] { return !detail->loading(); });
    settleLayouts();
    // The local variable hides the member of the same name, hence the explicit this.
    this->detail = detail;
    return detail;
}

// Runs act inside the new repair dialog once its background jobs are idle. The handler refers to
// local variables, so it has to run before this method returns; the final check on seen fails the
// test if no dialog came up.
void RepairsHarness::withDialog(
    const std::function<void(AppModalOverlay*, NewRepairDialog*)>& act) {
    bool seen = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        seen = true;
        auto* body = overlay->findChild<NewRepairDialog*>();
        ASSERT_NE(body, nullptr);
        waitUntil([body] { return !body->jobs().busy(); });
        act(overlay, body);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(seen);
}

void RepairsHarness::fill(NewRepairDialog* dialog,
                          const QList<std::pair<QString, QString>>& fields) {
    // Names are tried as multi-line areas first, then as line edits. Line edits are replaced
    // because their text is selected before typing; areas are typed into at the cursor, keeping
    // what they hold.
    for (const auto& [name, text] : fields) {
        if (auto* area = dialog->findChild<QPlainTextEdit*>(name)) {
            area->setFocus();
            QTest::keyClicks(area, text);
            continue;
        }
        QLineEdit* edit = dialog->field(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
}

void RepairsHarness::chooseCustomer(NewRepairDialog* dialog, int index) {
    QComboBox* box = dialog->customerBox();
    box->setCurrentIndex(index);
    // Qt emits activated only when a user picks an entry, so setting the index in code needs the
    // signal sent by hand.
    Q_EMIT box->activated(index);
}

void RepairsHarness::saveIntake(AppModalOverlay* intake) {
    // Saving brings up the slip preview, so its handler must be waiting before the button is
    // clicked.
    awaitSlip(intake);
    static_cast<AppDialog*>(intake)->actionButton()->click();
}

void RepairsHarness::awaitSlip(AppModalOverlay* intake) {
    whenDialogOpens(
        [this](AppModalOverlay* overlay) {
            // Texts are copied into the fixture before closing, so tests can still read them when
            // the preview is gone.
            auto* preview = qobject_cast<TicketPreviewDialog*>(overlay);
            ASSERT_NE(preview, nullptr);
            slipPreview = preview->sheet()->toPlainText();
            slipPreviewSubtitle = visibleTexts(preview);
            preview->closeButton()->click();
        },
        intake);
}

::testing::AssertionResult RepairsHarness::toastSays(const QString& text) {
    // Waits because toasts may appear late; on timeout the failure quotes the toast that is there
    // instead.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}

Row RepairsHarness::storedRepair(const QString& reference) {
    const Rows rows = company.db().rawQuery(
        QStringLiteral("SELECT * FROM repairs WHERE reference = ?"), {reference});
    // An unknown reference gives an empty Row rather than a failure.
    return rows.isEmpty() ? Row() : rows.first();
}

qint64 RepairsHarness::count(const QString& table) {
    // SQL cannot bind a table name as a parameter, so it is joined into the text. COUNT(*) returns
    // a row even for an empty table, so first() has something to read.
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, {})
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

// Reads by row position, so the result follows the list's current order and can check sorting.
QStringList RepairsHarness::column(int index) const {
    QStringList texts;
    for (int row = 0; row < page->list()->rows().size(); ++row)
        texts << page->list()->cellAt(row, index).text;
    return texts;
}

QStringList RepairsHarness::subtitles(int index) const {
    QStringList texts;
    for (int row = 0; row < page->list()->rows().size(); ++row)
        texts << page->list()->cellAt(row, index).subtitle;
    return texts;
}

void RepairsHarness::addProduct(const QString& code, const QString& name, double price,
                                double stock) {
    company.addProduct(code, name, price, stock);
}

double RepairsHarness::stockOf(const QString& code) {
    return company.productValue(code, QStringLiteral("stock")).toDouble();
}

void RepairsHarness::signInAdmin() {
    const QString pin = QStringLiteral("482913");
    // Tries the login first, so a repeated call reuses the admin and only a failed login creates
    // one.
    if (!AuthService::instance().loginConPin(pin)) {
        addTestUser(QStringLiteral("Ana"), AppUser::kAdmin, pin);
        AuthService::instance().loginConPin(pin);
    }
}

void RepairsHarness::signInCashier(const QStringList& permissions) {
    // Derives a different PIN and name from the number of users: with two stored, the padded part
    // is 11112 and the name is Caja 2. Both counts are taken before the insert, so they agree.
    const QString pin =
        QStringLiteral("5%1").arg(count(QStringLiteral("users")), 5, 10, QLatin1Char('1'));
    addTestUser(QStringLiteral("Caja %1").arg(count(QStringLiteral("users"))), AppUser::kCajero,
                pin, permissions);
    AuthService::instance().loginConPin(pin);
}

// Without an answer no dialog is expected and only the click is made; with one, a dialog must have
// opened by the time the click returns. Either way it then waits for the sheet to settle, so
// openDetail() must have run before.
void RepairsHarness::clickAndAnswer(QAbstractButton* button,
                                    const std::function<void(AppModalOverlay*)>& answer) {
    ASSERT_NE(button, nullptr);
    bool seen = false;
    if (answer)
        whenDialogOpens([&](AppModalOverlay* overlay) {
            seen = true;
            answer(overlay);
        });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen || !answer);
    waitUntil([this] { return detail->settled(); });
    settleLayouts();
}

void RepairsHarness::pickPart(QAbstractButton* button, const QString& code, const QString& qty,
                              const QString& price) {
    clickAndAnswer(button, [&](AppModalOverlay* overlay) {
        auto* picker = qobject_cast<ProductPickerDialog*>(overlay);
        ASSERT_NE(picker, nullptr);
        picker->search()->setFocus();
        QTest::keyClicks(picker->search(), code);
        // Matches arrive after typing. If none come, the picker is closed so that the test can go
        // on to report the failure instead of being left with an open dialog.
        if (!waitUntil([&] { return !picker->matchRows().isEmpty(); })) {
            ADD_FAILURE() << "no match for " << code.toStdString();
            picker->closeButton()->click();
            return;
        }
        QTest::mouseClick(picker->matchRows().first(), Qt::LeftButton);
        retype(picker->quantity(), qty);
        // An empty price leaves the picker's own price untouched.
        if (!price.isEmpty())
            retype(picker->unitPrice(), price);
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
    });
}

// Clears the field with a real key press, then inserts the whole text at once. QLineEdit::insert()
// keeps it only if the field's validator accepts the result.
void RepairsHarness::retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    field->insert(text);
}

void RepairsHarness::retype(QPlainTextEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    field->insertPlainText(text);
}

// The cast is unchecked, so the overlay passed in must be an AppDialog.
void RepairsHarness::confirm(AppModalOverlay* overlay) {
    QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
}

// Reads from the sheet opened last, in the order findChildren() gives.
QStringList RepairsHarness::shown(const QString& name) const {
    QStringList texts;
    for (AppLabel* label : detail->findChildren<AppLabel*>(name))
        texts << label->fullText();
    return texts;
}

// Needs the exact number: more events than asked for also run into the timeout and give false.
bool RepairsHarness::waitForEvents(qsizetype events) {
    return waitUntil([&] { return eventTexts().size() == events; });
}
