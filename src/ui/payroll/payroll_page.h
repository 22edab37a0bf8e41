#pragma once

#include "data/models/employee.h"
#include "data/models/payroll_rules.h"
#include "data/models/payroll_run.h"
#include "ui/shared/pages/module_page.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppCardGrid;
class AppDb;
class AppPrimaryButton;
class AppSearchField;
class AppSegmented;
class PayrollRepository;
class QProgressBar;
class QPushButton;
template <typename T>
class AppDataList;

// The module "Planilla": the business's employees, the payroll runs made for
// them and the IHSS and RAP rules the runs apply. A run is prepared in the run
// dialog; paying one books it as an expense of category "Planilla".
class PayrollPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Planilla");

    enum class View { employees, runs };

    // What one load reads: every employee (active ones first), every run
    // (newest first) and the rules.
    struct Loaded {
        QList<Employee> employees;
        QList<PayrollRun> runs;
        PayrollRules rules;
    };

    explicit PayrollPage(QWidget* parent = nullptr);

    // Runs on a job's executor.
    static Loaded read(AppDb& db);
    // What the active employees cost in a month, salaries brought to a month.
    static double monthlyCost(const QList<Employee>& employees);
    // The employees whose name or position holds `search` whatever its case,
    // or whose identity holds it as typed; blanks around it do not count.
    static QList<Employee> matching(const QList<Employee>& employees, const QString& search);

    // Reads everything again off the UI thread; what is shown stays until
    // the answer arrives.
    void load() override;
    void setView(View view);

    // Registers a new employee, or corrects `employee`, through the form.
    void editEmployee(const std::optional<Employee>& employee);
    // Deletes the employee after asking, or only makes them inactive when a
    // run names them.
    void deleteEmployee(const Employee& employee);
    // Prepares and saves a run for the active employees.
    void newRun();
    // Shows the run's lines and totals; a draft offers to be paid from there.
    void openRun(const PayrollRun& run);
    void payRun(const PayrollRun& run);
    void deleteRun(const PayrollRun& run);
    void editRules();

    View view() const { return view_; }
    const QList<Employee>& employees() const { return loaded_.employees; }
    const QList<PayrollRun>& runs() const { return loaded_.runs; }
    const PayrollRules& rules() const { return loaded_.rules; }

    AppPrimaryButton* mainButton() const { return mainButton_; }
    QPushButton* rulesButton() const { return rulesButton_; }
    AppCardGrid* tiles() const { return tiles_; }
    AppSegmented* viewSwitch() const { return viewSwitch_; }
    AppSearchField* search() const { return search_; }
    AppDataList<Employee>* employeeList() const { return employeeList_; }
    AppDataList<PayrollRun>* runList() const { return runList_; }
    QProgressBar* writeBar() const { return writeBar_; }

private:
    QWidget* buildContent();
    QWidget* buildEmployeesCard();
    QWidget* buildRunsCard();
    void buildEmployeeList();
    void buildRunList();
    void take(Loaded loaded);
    void rebuildTiles();
    void showEmployees();
    void showView();
    // Runs `work` as a write off the UI thread; `done` hears its answer. A
    // write asked for while another is out is refused with a warning: the
    // line of writes hands back only its newest answer.
    template <typename T>
    void write(std::function<T(const PayrollRepository&)> work, std::function<void(T)> done,
               const QString& failure);
    void paid(const PayrollRun& run, bool booked);

    View view_ = View::employees;
    Loaded loaded_;

    DatabaseTaskLine* writes_;
    QProgressBar* writeBar_ = nullptr;
    AppPrimaryButton* mainButton_ = nullptr;
    QPushButton* rulesButton_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    AppSegmented* viewSwitch_ = nullptr;
    QWidget* employeesCard_ = nullptr;
    QWidget* runsCard_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppDataList<Employee>* employeeList_ = nullptr;
    AppDataList<PayrollRun>* runList_ = nullptr;
};
