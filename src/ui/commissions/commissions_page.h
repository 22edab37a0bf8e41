#pragma once

#include "data/models/commission_row.h"
#include "ui/shared/pages/module_page.h"

#include <QDate>
#include <QDateTime>
#include <QList>

class AppCardGrid;
class AppLabel;
class QProgressBar;
class QPushButton;
template <typename T>
class AppDataList;

// The module "Comisiones": what each commissioned seller sold over a range of
// days and the commission owed for it, saved as a CSV file to pay from.
class CommissionsPage : public ModulePage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Comisiones");

    explicit CommissionsPage(QWidget* parent = nullptr);

    // Settles the range again off the UI thread.
    void load() override;
    // Asks for a range of days and settles it.
    void pickRange();
    void setRange(const QDate& from, const QDate& to);
    // Saves the settlement shown where the user picks.
    void exportCsv();

    // The first day of the range from its first moment, the last to its last.
    QDateTime from() const;
    QDateTime to() const;
    const QList<CommissionRow>& rows() const { return rows_; }
    // Whether the last settlement failed (its toast said why).
    bool failed() const { return failed_; }

    QPushButton* rangeButton() const { return rangeButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    AppCardGrid* tiles() const { return tiles_; }
    AppDataList<CommissionRow>* list() const { return list_; }
    AppLabel* totalLabel() const { return total_; }
    QWidget* tableCard() const { return tableCard_; }
    // The bar of the first settlement; none once the content shows.
    QProgressBar* firstLoadBar() const { return busyBar(); }
    // The bar of later settlements, over the content.
    QProgressBar* reloadBar() const { return reloadBar_; }

private:
    QWidget* buildContent();
    QWidget* buildTableCard();
    void buildList();
    void take(QList<CommissionRow> rows);
    void loadFailed(const QString& sentence);
    void showState();
    void rebuildTiles();

    QDate from_;
    QDate to_;
    QList<CommissionRow> rows_;
    bool failed_ = false;

    QPushButton* rangeButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QProgressBar* reloadBar_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* failureArea_ = nullptr;
    QWidget* failure_ = nullptr;
    QWidget* tableCard_ = nullptr;
    AppDataList<CommissionRow>* list_ = nullptr;
    AppLabel* total_ = nullptr;
};
