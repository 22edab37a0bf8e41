#pragma once

#include "data/models/business.h"
#include "printing/receipt_data.h"
#include "printing/ticket_layout.h"
#include "ui/invoice_designer/designer_page.h"

#include <functional>
#include <optional>

class AppLabel;
class AppLabelledSlider;
class AppPrimaryButton;
class AppSegmented;
class AppSwitchRow;
class LogoPick;
class QLabel;
class TicketRoll;

// Where an administrator arranges the sale ticket of the roll printer: which
// blocks print and in which order, separator, spacing, big total, logo and
// codes, and the paper width, beside the sample ticket exactly as it prints
// as text. The layout is stored by "Guardar diseño"; the logo image and the
// paper width are stored the moment they are chosen.
class TicketDesignerPage : public DesignerPage {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 1001;
    static constexpr int kPanelWidth = 430;

    // `onBack` closes the page ("Volver").
    explicit TicketDesignerPage(std::function<void()> onBack, QWidget* parent = nullptr);

    const TicketLayout& layout() const { return layout_; }
    int paperWidth() const { return width_; }
    bool processing() const { return processing_; }
    const QString& logoMessage() const { return logoMessage_; }

    ReceiptData sample() const;
    QString previewText() const;

    void saveWidth(int width);
    void pickLogo();
    void removeLogo();
    void rebuildLogo();
    void save() override;

private:
    void loadWidth();
    QWidget* rollColumn();
    QWidget* logoCard();
    QWidget* codesCard();
    QWidget* lookCard();
    void moveBlock(int from, int to) override;
    void toggleBlock(int id, bool on) override;
    void setCode(bool& option, bool on);
    // Stores a checked pick as the logo, or shows why it was refused.
    void storeLogo(const LogoPick& pick);
    // Ends a logo choice: processing off and the message shown.
    void logoDone(const QString& message);
    void restoreStandard() override;
    // Brings every control and the preview in line with the state.
    void refresh() override;

    TicketLayout layout_;
    int width_ = 32;
    std::optional<Business> business_;
    bool processing_ = false;
    QString logoMessage_;

    AppSegmented* paper_ = nullptr;
    TicketRoll* roll_ = nullptr;
    AppLabel* caption_ = nullptr;
    QWidget* withLogo_ = nullptr;
    QLabel* logoTile_ = nullptr;
    AppSwitchRow* printLogo_ = nullptr;
    AppLabelledSlider* logoWidth_ = nullptr;
    AppPrimaryButton* chooseLogo_ = nullptr;
    AppLabel* logoError_ = nullptr;
    AppSwitchRow* barcode_ = nullptr;
    AppSwitchRow* qr_ = nullptr;
    AppSegmented* separator_ = nullptr;
    AppSegmented* spacing_ = nullptr;
    AppSwitchRow* bigTotal_ = nullptr;
};
