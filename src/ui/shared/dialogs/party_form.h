#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QLineEdit>

#include <optional>

class AppInput;
class QVBoxLayout;

// What the form of anyone the business deals with (a customer, a supplier)
// asks first: the name, which is all such a record needs, then company and
// RTN, phone and address. The form's own fields go under them in `fields()`;
// its main button closes it only with a name.
class PartyForm : public AppDialog {
    Q_OBJECT
public:
    struct Texts {
        QString newIcon;  // editing shows "edit"
        QString newTitle;
        QString editTitle;
        QString saveLabel;
        QString rtnHelper;
        QString phoneHelper = {};
    };

    // What the shared fields show and the record they edit.
    struct Contact {
        std::optional<qint64> id;
        QString name;
        QString company;
        QString phone;
        QString rtn;
        QString address;
    };

    template <typename Party>
    static Contact contactOf(const std::optional<Party>& existing) {
        if (!existing)
            return {};
        return {existing->id,    existing->name, existing->company,
                existing->phone, existing->rtn,  existing->address};
    }

    QLineEdit* nameField() const { return name_; }
    AppInput* nameInput() const { return nameInput_; }
    QLineEdit* companyField() const { return company_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* rtnField() const { return rtn_; }
    QLineEdit* addressField() const { return address_; }

protected:
    // Without `editing` the form creates a record.
    PartyForm(QWidget* context, bool editing, const Texts& texts, const Contact& contact);

    // Where the form's own fields follow the shared ones.
    QVBoxLayout* fields() const { return fields_; }

    // The record's id and the shared texts, trimmed, written into `party`.
    template <typename Party>
    void writeContact(Party& party) const {
        party.id = id_;
        party.name = name_->text().trimmed();
        party.company = company_->text().trimmed();
        party.phone = phone_->text().trimmed();
        party.rtn = rtn_->text().trimmed();
        party.address = address_->text().trimmed();
    }

private:
    std::optional<qint64> id_;
    QLineEdit* name_;
    AppInput* nameInput_;
    QLineEdit* company_;
    QLineEdit* phone_;
    QLineEdit* rtn_;
    QLineEdit* address_;
    QVBoxLayout* fields_;
};
