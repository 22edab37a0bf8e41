#pragma once

#include "core/clock.h"
#include "data/models/transfer_line.h"
#include "data/models/transfer_row.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QDateTime>
#include <QList>

#include <functional>

class AppNoticeBox;

// What the buttons of a transfer's detail run, each given the dialog.
struct TransferDetailActions {
    std::function<void()> sendFile;
    std::function<void()> takeBack;
    std::function<void()> receive;
    std::function<void()> tellByWhatsApp;
    std::function<void()> sendReceiptFile;
};

// One transfer: where it went or came from, how it stands, its lines, and
// the action its direction and state call for.
class TransferDetailDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 620;
    static constexpr int kLinesMaxHeight = 300;

    TransferDetailDialog(QWidget* context, const TransferRow& transfer,
                         const QList<TransferLine>& lines, const TransferDetailActions& actions,
                         const QDateTime& now = Clock::now());

    const TransferRow& transfer() const { return transfer_; }
    // The notice of how the transfer stands, or null when none applies.
    AppNoticeBox* notice() const { return notice_; }
    // The action buttons, in order; empty when none fits.
    const QList<QPushButton*>& actionButtons() const { return actionButtons_; }

    // "A Sucursal Norte · 18/12/2026 10:30 · En camino".
    static QString subtitleOf(const TransferRow& transfer);
    static AppNoticeBox* noticeFor(const TransferRow& transfer, const QList<TransferLine>& lines,
                                   const QDateTime& now);

private:
    QWidget* bodyOf(const QList<TransferLine>& lines, const QDateTime& now);
    QList<QPushButton*> buttonsFor(const TransferDetailActions& actions) const;

    TransferRow transfer_;
    AppNoticeBox* notice_ = nullptr;
    QList<QPushButton*> actionButtons_;
};
