#pragma once

#include "ui/shared/layout/app_fields_row.h"

#include <QString>

class AppInput;
class QLineEdit;

// Two amounts in lempiras side by side, such as what a part cost and what is
// charged for it: each field named, labelled and explained under it.
class AmountPair : public AppFieldsRow {
    Q_OBJECT
public:
    struct Amount {
        QString name;
        QString label;
        QString helper = {};
        QString text = {};
    };

    AmountPair(const Amount& first, const Amount& second, QWidget* parent = nullptr);

    QLineEdit* first() const { return first_; }
    QLineEdit* second() const { return second_; }

private:
    AmountPair(AppInput* first, AppInput* second, QWidget* parent);

    QLineEdit* first_;
    QLineEdit* second_;
};
