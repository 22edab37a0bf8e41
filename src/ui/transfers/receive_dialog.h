#pragma once

#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QHash>
#include <QList>
#include <QPointer>

class AppLabel;
class AppNoticeBox;
class DatabaseTaskLine;
class QHBoxLayout;
class QLineEdit;

// Counts what arrived of an incoming transfer and confirms it. Every line
// starts as arrived whole; the totals and the box under the lines follow the
// typing. Confirming runs off the UI thread; a refusal keeps every entry.
class ReceiveDialog : public AppDialog {
    Q_OBJECT
public:
    ReceiveDialog(QWidget* context, const TransferRow& transfer, const QList<TransferLine>& lines);

    // Shows the dialog; true once the receipt was confirmed.
    static bool receive(QWidget* context, const TransferRow& transfer,
                        const QList<TransferLine>& lines);

    void confirm();
    bool saving() const { return saving_; }
    // Sent minus received over every line: a line over what left offsets one under.
    double missing() const;
    double broken() const;
    QString stateText() const;

    QLineEdit* receivedField(const QString& code) const { return received_.value(code); }
    QLineEdit* damagedField(const QString& code) const { return damaged_.value(code); }
    QLineEdit* noteField() const { return note_; }
    // The box under the lines: the warning, or the line that says all arrived.
    AppNoticeBox* warningBox() const { return warning_; }

    // A typed quantity: a comma separates thousands (1,000 is 1000, 1,5 is
    // 15); empty or unreadable text reads 0.
    static double typedQuantity(const QString& text);

private:
    QHBoxLayout* headings() const;
    QWidget* lineList();
    QWidget* lineRow(const TransferLine& line);
    QLineEdit* quantityField(const QString& text);
    QWidget* stateBox();
    bool differs() const;
    void showState();
    void setSaving(bool saving);
    void confirmed(bool withDifference);
    void refused(const QString& sentence);

    TransferRow transfer_;
    QList<TransferLine> lines_;
    QPointer<QWidget> context_;
    bool narrow_;
    QHash<QString, QLineEdit*> received_;
    QHash<QString, QLineEdit*> damaged_;
    QLineEdit* note_ = nullptr;
    AppNoticeBox* warning_ = nullptr;
    QWidget* complete_ = nullptr;
    AppLabel* state_ = nullptr;
    bool saving_ = false;
    DatabaseTaskLine* confirms_ = nullptr;
};
