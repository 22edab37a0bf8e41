#pragma once

#include "core/typed_value.h"
#include "data/catalogue/serial_intake.h"
#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

class AppDb;
class AppLabel;
class AppNoticeBox;
class DatabaseTaskLine;
class QHBoxLayout;
class QLineEdit;

// What an incoming transfer brings: its lines and the codes of those whose
// product keeps a serial number per unit in this company.
struct IncomingGoods {
    QList<TransferLine> lines;
    QSet<QString> serialCodes;

    static IncomingGoods read(AppDb& db, qint64 transferId);
};

// Counts what arrived of an incoming transfer and confirms it. Every line
// starts as arrived whole; the totals and the box under the lines follow the
// typing. Confirming asks first for the serial numbers of what arrived whole
// of the products that keep them, then runs off the UI thread; a refusal
// keeps every entry, the numbers too.
class ReceiveDialog : public AppDialog {
    Q_OBJECT
public:
    ReceiveDialog(QWidget* context, const TransferRow& transfer, const IncomingGoods& goods);

    // Shows the dialog; true once the receipt was confirmed.
    static bool receive(QWidget* context, const TransferRow& transfer, const IncomingGoods& goods);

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

    // A typed quantity as the box under the lines counts it while typing: a
    // comma separates thousands (1,000 is 1000), and what the field refuses
    // counts 0 there; confirming refuses it under its field.
    static double typedQuantity(const QString& text);

private:
    // What arrived may be 0; what broke may be left empty.
    static inline const TypedRule kReceivedRule = TypedRule::stock();
    static inline const TypedRule kDamagedRule = TypedRule::stock().optional();
    // Whether every typed quantity reads; each that does not says why under it.
    bool everyFieldReads() const;

    QHBoxLayout* headings() const;
    QWidget* lineList();
    QWidget* lineRow(const TransferLine& line);
    QLineEdit* quantityField(const QString& text);
    QWidget* stateBox();
    bool differs() const;
    // The lines that bring serial numbers, with the whole units typed.
    QList<SerialNeed> serialNeeds() const;
    void showState();
    void setSaving(bool saving);
    void confirmed(bool withDifference);
    void refused(const QString& sentence);

    TransferRow transfer_;
    QList<TransferLine> lines_;
    QSet<QString> serialCodes_;
    // By code, what the serial dialogs saved.
    QHash<QString, QStringList> serials_;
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
