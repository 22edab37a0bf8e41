#pragma once

#include "support/report_service.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppSegmented;
class AppTextArea;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A problem report or a suggestion for the maker, with an optional picture of
// the screen. The report is queued before it is first sent, so it is never
// lost: when sending fails it waits in the queue and the chat is offered.
class ReportDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kMinLength = 10;

    struct Details {
        ReportKind kind = ReportKind::problem;
        QString screen;
        std::optional<QByteArray> screenshot;
        QString phone;
        QString company;
        QString machine;
        QString businessKind;
    };

    ReportDialog(QWidget* context, const Details& details);

    void setKind(ReportKind kind);
    void send();

    const Details& details() const { return details_; }
    ReportKind kind() const { return reportKind_; }
    bool sending() const { return sending_; }
    bool offersScreenshot() const;
    AppSegmented* kindChoice() const { return kind_; }
    QPlainTextEdit* textField() const;
    QLineEdit* contactField() const { return contact_; }
    QWidget* screenshotCard() const { return screenshotCard_; }
    QCheckBox* attachBox() const { return attach_; }
    QLabel* preview() const { return preview_; }

private:
    QWidget* buildScreenshotCard();
    void refresh();
    void onSent(const SupportReport& report, const ReportService::SendResult& outcome);
    void offerChat(const SupportReport& report, bool noInternet);

    Details details_;
    ReportKind reportKind_;
    bool sending_ = false;
    AppSegmented* kind_;
    AppTextArea* text_;
    QLineEdit* contact_;
    QWidget* screenshotCard_ = nullptr;
    QCheckBox* attach_ = nullptr;
    QLabel* preview_ = nullptr;
};
