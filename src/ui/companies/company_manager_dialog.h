#pragma once

#include "data/models/company.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QVBoxLayout;
class QPushButton;

// The businesses of this PC: create (empty or with sample data), rename, make
// the default, delete, pair with a principal PC, and choose one to enter.
// Opens nothing itself: it returns the chosen or created company.
class CompanyManagerDialog : public AppDialog {
    Q_OBJECT
public:
    explicit CompanyManagerDialog(QWidget* context);

    // Whether the company just returned was created as a sample company; reading
    // it clears it.
    static bool takeSampleFlag();

    void create(bool sample);
    void rename(const Company& company);
    void makeDefault(const Company& company);
    void remove(const Company& company);
    void connectToPrincipal();

private:
    void redraw();
    QWidget* row(const Company& company, bool isOpen);
    void setBusy(bool busy);

    QVBoxLayout* rows_;
    // A phone has no room for badges and actions beside the name.
    bool narrow_;
    QPushButton* create_;
    QPushButton* sample_;
    QPushButton* connect_;
    bool busy_ = false;
};

std::optional<Company> showCompanyManager(QWidget* context);
