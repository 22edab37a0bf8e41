#pragma once

#include "ui/config/settings_card.h"

#include <functional>

class AppLabel;
class PrinterTestButtons;
class QComboBox;
class QWidget;
class SettingsSwitchTile;

// "Impresora y recibos": this PC's receipt printer (working values of the
// draft), the accents and payment-slip switches, the kitchen, bar and
// reports printers (live print settings), a sample receipt and the three
// test prints, each after the page's settings are stored.
class ImpresoraCard : public SettingsCard {
    Q_OBJECT
public:
    ImpresoraCard(const SettingsDraft& draft, std::function<bool()> saveFirst);

    QComboBox* kindChoice() const { return kind_; }
    QComboBox* installedChoice() const { return installed_; }
    QComboBox* widthChoice() const { return width_; }
    QComboBox* kitchenChoice() const { return kitchen_; }
    QComboBox* barChoice() const { return bar_; }
    QComboBox* reportChoice() const { return report_; }
    // Reads the spooler's list again ("Actualizar lista").
    void refreshPrinters();
    // The width stored by the ticket designer, without marking it picked here.
    void reloadStoredWidth();

    void draftChanged() override;

protected:
    void fill() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* printerFields();
    QWidget* stationPrinters();
    QWidget* receiptPreview();
    QComboBox* namedPrinter(QString& setting);
    void fillNamedPrinter(QComboBox* box, const QString& current);
    void showKindFields();

    PrinterTestButtons* tests_;
    QComboBox* kind_;
    QComboBox* installed_;
    QComboBox* width_;
    QComboBox* kitchenWidth_;
    QComboBox* kitchen_ = nullptr;
    QComboBox* bar_ = nullptr;
    QComboBox* report_ = nullptr;
    QWidget* networkFields_ = nullptr;
    QWidget* windowsFields_ = nullptr;
    SettingsSwitchTile* accents_ = nullptr;
    SettingsSwitchTile* paymentSlip_ = nullptr;
    QWidget* kitchenRed_ = nullptr;
    QWidget* sample_ = nullptr;
    AppLabel* sampleName_ = nullptr;
    AppLabel* sampleRtn_ = nullptr;
};
