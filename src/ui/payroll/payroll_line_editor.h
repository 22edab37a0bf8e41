#pragma once

#include "data/models/payroll_item.h"

#include <QWidget>

#include <optional>

class QLineEdit;

// The bonus, overtime, advance, other deductions and note of one line of a
// payroll run. Salary, IHSS and RAP stay as the run worked them out.
class PayrollLineEditor : public QWidget {
    Q_OBJECT
public:
    // The line as edited, or none when the editor was closed without "Aplicar".
    static std::optional<PayrollItem> ask(QWidget* context, const PayrollItem& line);

    explicit PayrollLineEditor(const PayrollItem& line, QWidget* parent = nullptr);

    // The line with the amounts typed (commas dropped, what is no number
    // counts as 0) and the note trimmed.
    PayrollItem edited() const;

    QLineEdit* bonusField() const { return bonus_; }
    QLineEdit* overtimeField() const { return overtime_; }
    QLineEdit* advanceField() const { return advance_; }
    QLineEdit* otherField() const { return other_; }
    QLineEdit* noteField() const { return note_; }

private:
    PayrollItem line_;
    QLineEdit* bonus_;
    QLineEdit* overtime_;
    QLineEdit* advance_;
    QLineEdit* other_;
    QLineEdit* note_;
};
