#pragma once

#include "data/models/customer.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QStringList>

#include <optional>

class AppEmptyState;
class AppSearchField;
class AppTappable;
class QVBoxLayout;

// "Elegí el cliente": the customers filtered by name, RTN or phone; a tap
// closes with the customer.
class CustomerPickerDialog : public AppDialog {
    Q_OBJECT
public:
    CustomerPickerDialog(QWidget* context, const QList<Customer>& customers,
                         const std::optional<Customer>& current, const QStringList& priceLabels);

    static std::optional<Customer> pick(QWidget* context, const QList<Customer>& customers,
                                        const std::optional<Customer>& current,
                                        const QStringList& priceLabels);

    // Blank text matches everyone; else the name in lower case, the RTN or
    // the phone contains it.
    static bool matches(const Customer& customer, const QString& search);

    AppSearchField* search() const { return search_; }
    const QList<AppTappable*>& rows() const { return rows_; }
    AppEmptyState* noneMatch() const { return noneMatch_; }

private:
    void refilter();
    QWidget* row(const Customer& customer, qsizetype index);

    QList<Customer> customers_;
    std::optional<qint64> currentId_;
    QStringList priceLabels_;
    AppSearchField* search_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    AppEmptyState* noneMatch_;
    QList<AppTappable*> rows_;
};
