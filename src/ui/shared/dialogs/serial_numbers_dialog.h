#pragma once

#include "data/catalogue/serial_intake.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QHash>

#include <QStringList>

#include <optional>

class AppIconLabel;
class AppLabel;
class QPlainTextEdit;

// "Números de serie / IMEI": one number per unit of a product entering the
// stock, read with the scanner one by one or pasted as a list, counted as
// they are typed.
class SerialNumbersDialog : public AppDialog {
    Q_OBJECT
public:
    // A purchase keeps a short list to finish later; receiving goods saves
    // only one number per unit.
    enum class Saving { anyCount, oneForEachUnit };

    SerialNumbersDialog(QWidget* context, const QString& name, int units,
                        const QStringList& numbers, Saving saving = Saving::anyCount);

    // The numbers typed, in order; none when the dialog was closed without
    // saving.
    static std::optional<QStringList> ask(QWidget* context, const QString& name, int units,
                                          const QStringList& numbers,
                                          Saving saving = Saving::anyCount);

    // Receiving goods: asks in turn for each line's numbers, one per unit,
    // starting from what `numbers` holds by code and keeping there what is
    // saved; false as soon as one is closed without saving.
    static bool askEach(QWidget* context, const QList<SerialNeed>& needs,
                        QHash<QString, QStringList>& numbers);

    QPlainTextEdit* numbersField() const { return numbers_; }
    QString status() const;

private:
    QStringList typed() const;
    void recount();
    void save();

    int units_;
    Saving saving_;
    QPlainTextEdit* numbers_;
    AppIconLabel* statusIcon_;
    AppLabel* status_;
};
