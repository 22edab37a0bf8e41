#pragma once

#include "data/catalogue/price_update_service.h"
#include "ui/products/bulk_price_choice.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QStringList>

#include <optional>

class AppComboBox;
class AppInput;
class AppLabel;
class AppNoticeBox;
class BulkPricePreview;
class DatabaseTaskLine;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Opens "Cambiar precios en masa" over `context`: true once a change was
// applied (a toast over `context` says how many products), false after
// "Cancelar", none when dismissed.
std::optional<bool> showBulkPriceDialog(QWidget* context);

// Changes one price column, or the cost, of many products at once: the user
// chooses what and how, sees which products change from what to what, and
// only then applies exactly those values.
class BulkPriceDialog : public AppDialog {
    Q_OBJECT
public:
    BulkPriceDialog(QWidget* context, const QStringList& categories, const QStringList& brands);
    ~BulkPriceDialog() override;

    BulkPriceChoice choice() const;
    // Reads the amount and computes, off the UI thread, which products change.
    void calculate();
    // Writes the previewed values, off the UI thread, and closes with true.
    void applyChange();

    // How many products the applied change wrote.
    int changedCount() const { return changed_; }
    bool calculating() const { return calculating_; }
    bool applying() const { return applying_; }
    bool previewed() const { return previewed_; }
    const QList<PriceUpdateService::PreviewRow>& rows() const { return rows_; }

    AppComboBox* fieldBox() const { return field_; }
    AppComboBox* categoryBox() const { return category_; }
    AppComboBox* brandBox() const { return brand_; }
    AppComboBox* modeBox() const { return mode_; }
    AppComboBox* roundingBox() const { return rounding_; }
    QLineEdit* amountField() const { return amount_; }
    AppLabel* recapLabel() const { return recap_; }
    AppNoticeBox* marginNote() const { return marginNote_; }
    QPushButton* previewButton() const { return previewButton_; }
    // The table of the last preview while it is shown, else null.
    BulkPricePreview* previewTable() const { return table_; }

protected:
    // A change being written is waited for: its answer closes the dialog.
    void reject() override;

private:
    QWidget* choicesRow();
    QWidget* howRow();
    AppComboBox* combo(const QString& objectName, const QList<std::pair<int, QString>>& entries);
    AppComboBox* namesCombo(const QString& objectName, const QStringList& names);
    // Any change of a choice: a new preview is needed before applying.
    void hidePreview();
    void previewArrived(QList<PriceUpdateService::PreviewRow> rows);
    void applied(int count);
    void jobFailed(const QString& sentence);
    // Buttons, labels, the recap and the preview after any change of state.
    void refresh();

    DatabaseTaskLine* jobs_;
    QWidget* form_;
    AppComboBox* field_;
    AppComboBox* category_;
    AppComboBox* brand_;
    AppComboBox* mode_;
    AppComboBox* rounding_;
    QLineEdit* amount_;
    AppInput* amountInput_;
    AppNoticeBox* marginNote_;
    AppLabel* recap_;
    QPushButton* previewButton_;
    QVBoxLayout* previewArea_;
    BulkPricePreview* table_ = nullptr;

    QList<PriceUpdateService::PreviewRow> rows_;
    bool calculating_ = false;
    bool applying_ = false;
    bool previewed_ = false;
    int changed_ = 0;
};
