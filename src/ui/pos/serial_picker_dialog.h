#pragma once

#include "data/models/product.h"
#include "data/models/serial.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

#include <optional>

class AppLabel;
class QLineEdit;
class QListWidget;

// "Qué aparato sale": the serials still free, filtered by what is typed or
// scanned; Enter takes the only match.
class SerialPickerDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kListHeight = 280;

    SerialPickerDialog(QWidget* context, const Product& product, const QList<Serial>& available);

    static std::optional<QString> pick(QWidget* context, const Product& product,
                                       const QList<Serial>& available);

    QLineEdit* search() const { return search_; }
    QListWidget* list() const { return list_; }
    AppLabel* noneMatch() const { return noneMatch_; }

private:
    QList<Serial> matching() const;
    void refilter();
    void takeTheOnlyMatch();

    QList<Serial> available_;
    QLineEdit* search_;
    QListWidget* list_;
    AppLabel* noneMatch_;
};
