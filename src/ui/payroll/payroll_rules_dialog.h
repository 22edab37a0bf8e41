#pragma once

#include "data/models/payroll_rules.h"

#include <QWidget>

#include <optional>

class AppCheckCard;
class QLineEdit;

// The company's IHSS and RAP rules: the two percents, the IHSS ceiling and
// whether RAP is charged only above it. It answers the rules; the caller
// stores them.
class PayrollRulesDialog : public QWidget {
    Q_OBJECT
public:
    // The rules as typed, or none when cancelled.
    static std::optional<PayrollRules> ask(QWidget* context, const PayrollRules& rules);

    explicit PayrollRulesDialog(const PayrollRules& rules, QWidget* parent = nullptr);

    // Commas dropped; what is no number counts as 0, stored as read.
    PayrollRules result() const;

    QLineEdit* ihssPercentField() const { return ihssPercent_; }
    QLineEdit* ihssCeilingField() const { return ihssCeiling_; }
    QLineEdit* rapPercentField() const { return rapPercent_; }
    AppCheckCard* rapOverCeilingCard() const { return rapOverCeiling_; }

private:
    bool rapOver_;
    QLineEdit* ihssPercent_;
    QLineEdit* ihssCeiling_;
    QLineEdit* rapPercent_;
    AppCheckCard* rapOverCeiling_ = nullptr;
};
