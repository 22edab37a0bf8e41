/*
 * Takes pictures of the payroll dialogs at a desktop and a phone width and checks that their
 * contents fit. Each test loops over the sizes, resizes the host window first and then opens the
 * dialog over it, so the layout is made for that size. The callbacks take their shots and leave
 * the dialog open; the harness rejects it afterwards, and the answers are ignored.
 */
#include "payroll_dialogs_fixture.h"

#include "data/finance/payroll_repository.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/payroll/employee_form.h"
#include "ui/payroll/payroll_line_editor.h"
#include "ui/payroll/payroll_rules_dialog.h"
#include "ui/payroll/payroll_run_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_check_card.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// The first part of each entry names the size and the second is the size of the host window in
// pixels.
const QList<GallerySize> kSizes = {{QStringLiteral("wide"), QSize(1366, 768)},
                                   {QStringLiteral("420"), QSize(420, 844)}};

}  // namespace

class PayrollDialogsGallery : public PayrollDialogsTest {
protected:
    // One employee for each pay period, with a long name first to strain the layout. The tests
    // call it once, before the loop, since a second call would add the same people again.
    void seed() {
        addEmployee(QStringLiteral("María Fernanda Castillo Reyes"), 15000);
        addEmployee(QStringLiteral("José Martínez"), 7500, Employee::kFortnightly);
        addEmployee(QStringLiteral("Luis Alberto Zúniga"), 3500, Employee::kWeekly);
    }
    // The draft with a bonus and an advance on the first line.
    static QList<PayrollItem> editedDraft() {
        // Works on a copy of the draft, so nothing is stored. The draft must have at least one
        // line, which is why seed() has to come first.
        QList<PayrollItem> lines = draft();
        lines[0].bonus = 1500;
        lines[0].advance = 500;
        lines[0].note = QStringLiteral("Bono por metas de ventas, adelanto del 5");
        return lines;
    }
    void resizeHost(QSize size) {
        host->resize(size);
        settleLayouts();
    }
    static void shoot(QWidget* what, const QString& name) {
        // qWait keeps the event loop running while it waits, and the layouts are settled after
        // that, so the check and the picture see the dialog at rest. A name such as "rules-" plus
        // the suffix is saved as "payroll-rules-" plus the suffix.
        QTest::qWait(300);
        settleLayouts();
        expectFitsAndSave(what, galleryDir() + QStringLiteral("/payroll-") + name);
    }
};

TEST_F(PayrollDialogsGallery, RunDialog) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        resizeHost(size);
        withRunDialog(editedDraft(), [&](AppDialog* dialog, PayrollRunDialog* body) {
            shoot(dialog, QStringLiteral("run-") + suffix);
            // The paid card may lie below the visible part at the small size, so the second shot
            // scrolls down to it.
            dialog->findChild<QScrollArea*>()->ensureWidgetVisible(body->paidCard());
            shoot(dialog, QStringLiteral("run-end-") + suffix);
            // Clicked last because it changes the state that the first two shots show.
            QTest::mouseClick(body->paidCard(), Qt::LeftButton);
            shoot(dialog, QStringLiteral("run-draft-") + suffix);
        });
    });
}

TEST_F(PayrollDialogsGallery, LineEditor) {
    seed();
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        resizeHost(size);
        withRunDialog(editedDraft(), [&](AppDialog* dialog, PayrollRunDialog* body) {
            // The editor opens on top of the run dialog, and both are closed from the inside out
            // when the callbacks end.
            editRow(dialog, body, 0, [&](AppDialog* editor, PayrollLineEditor*) {
                shoot(editor, QStringLiteral("line-editor-") + suffix);
            });
        });
    });
}

TEST_F(PayrollDialogsGallery, EmployeeForm) {
    Employee employee;
    employee.id = 3;
    employee.name = QStringLiteral("María Fernanda Castillo Reyes");
    employee.identity = QStringLiteral("0801-1990-12345");
    employee.phone = QStringLiteral("9876-5432");
    employee.email = QStringLiteral("maria.castillo@correo.hn");
    employee.address = QStringLiteral("Col. Kennedy, bloque 12, Tegucigalpa");
    employee.position = QStringLiteral("Cajera");
    employee.salary = 12000.5;
    employee.frequency = Employee::kFortnightly;
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        resizeHost(size);
        withEmployeeForm(employee, [&](AppDialog* dialog, EmployeeForm* form) {
            shoot(dialog, QStringLiteral("employee-") + suffix);
            dialog->findChild<QScrollArea*>()->ensureWidgetVisible(form->activeCard());
            shoot(dialog, QStringLiteral("employee-end-") + suffix);
        });
        // The same form without an employee, to picture it with its empty fields.
        withEmployeeForm(std::nullopt, [&](AppDialog* dialog, EmployeeForm*) {
            shoot(dialog, QStringLiteral("employee-new-") + suffix);
        });
    });
}

TEST_F(PayrollDialogsGallery, RulesDialog) {
    forEachGalleryShot(kSizes, [&](const QString& suffix, QSize size) {
        resizeHost(size);
        withRulesDialog(PayrollRules{}, [&](AppDialog* dialog, PayrollRulesDialog*) {
            shoot(dialog, QStringLiteral("rules-") + suffix);
        });
    });
}
