#pragma once

#include "data/models/batch.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppLabel;
class QLineEdit;

// "Cantidad del lote": what is left in one batch. Takes 0 up to the most a
// stock holds; a text that is no number, a negative or a larger one is
// refused under the field.
class BatchQuantityDialog : public AppDialog {
    Q_OBJECT
public:
    BatchQuantityDialog(QWidget* context, const Batch& batch);

    // The quantity saved, or none when the dialog was closed without saving.
    static std::optional<double> ask(QWidget* context, const Batch& batch);

    QLineEdit* quantityField() const { return quantity_; }
    // Why what is typed was refused; empty when nothing was.
    QString refusal() const;

private:
    void save();
    void refuse(const QString& sentence);

    QLineEdit* quantity_;
    AppLabel* refusal_;
};
