#pragma once

#include "data/models/payroll_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class AppCheckCard;
class AppDialog;
class AppLabel;
class DatabaseTaskLine;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// A new payroll run: one line per employee with the deductions worked out,
// each line open to bonuses and discounts, the period, the payment method,
// and whether it is paid (booked as an expense) or kept as a draft. It saves
// the run itself, off the UI thread.
class PayrollRunDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QStringList kMethods = {
        QStringLiteral("Transferencia"), QStringLiteral("Efectivo"), QStringLiteral("Cheque")};

    // True once the run was saved; false when the dialog was closed without.
    static bool run(QWidget* context, const QList<PayrollItem>& lines, const QString& userName,
                    const QDate& today);

    // The half of the month `today` falls in: "1 al 15 de octubre" or
    // "16 al 31 de octubre".
    static QString periodFor(const QDate& today);

    PayrollRunDialog(const QList<PayrollItem>& lines, const QString& userName, const QDate& today,
                     QWidget* parent = nullptr);

    // Takes over the frame's main button and closes the frame once saved.
    void attachTo(AppDialog* frame);

    const QList<PayrollItem>& lines() const { return lines_; }
    double gross() const;
    double deductions() const;
    double net() const;
    bool paid() const { return paid_; }
    bool saving() const { return saving_; }
    QString method() const { return method_; }

    QLineEdit* periodField() const { return period_; }
    QComboBox* methodBox() const { return methodBox_; }
    AppCheckCard* paidCard() const { return paidCard_; }
    // The tappable row of each line, in order.
    const QList<QWidget*>& rows() const { return rows_; }
    AppLabel* grossLabel() const { return grossValue_; }
    AppLabel* deductionsLabel() const { return deductionsValue_; }
    AppLabel* netLabel() const { return netValue_; }

    // Opens the line editor on line `index` and puts back what it answers.
    void editLine(int index);
    // Saves the run as it stands; a press while a save is out does nothing.
    void save();

Q_SIGNALS:
    // A save came back, stored or refused.
    void saveEnded();

private:
    QWidget* buildHeading();
    QWidget* buildTable();
    QWidget* buildTotals();
    QWidget* rowFor(int index);
    void showTotals();
    void showAction();
    void saved();
    void failed(const QString& sentence);

    QList<PayrollItem> lines_;
    QString userName_;
    QString method_ = kMethods.first();
    bool paid_ = true;
    bool saving_ = false;
    bool savedRun_ = false;

    AppDialog* frame_ = nullptr;
    DatabaseTaskLine* saveLine_;
    QLineEdit* period_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QList<QWidget*> rows_;
    AppLabel* grossValue_ = nullptr;
    AppLabel* deductionsValue_ = nullptr;
    AppLabel* netValue_ = nullptr;
    AppCheckCard* paidCard_ = nullptr;
};
