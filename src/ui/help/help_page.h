#pragma once

#include "help/guide.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppOptionTile;
class AppPrimaryButton;
class ModuleRefresh;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The module "Ayuda": the help guides grouped by topic and searchable with
// the user's own words, the manual as a PDF, and a way to write to support.
// Opening a guide shows its blocks in place of the index.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Ayuda");

    // `goTo` shows another module (the settings, from a notice).
    explicit HelpPage(std::function<void(const QString&)> goTo = {}, QWidget* parent = nullptr);

    void openGuide(const Guide& guide);
    void closeGuide();
    // Writes the manual, says so and opens it.
    void saveManual();

    const std::optional<Guide>& openedGuide() const { return opened_; }
    QLineEdit* search() const { return search_; }
    // The guide rows shown, in order; their object names are the guides' ids.
    QList<AppOptionTile*> rows() const;
    // "N resultado(s)", or null when the index is shown grouped.
    QWidget* resultCount() const { return count_; }
    // "Nada con esas palabras", or null.
    QWidget* noMatches() const { return noMatches_; }
    QWidget* manualCard() const { return manualCard_; }
    QWidget* reportCard() const { return reportCard_; }
    AppPrimaryButton* saveButton() const { return saveButton_; }
    QPushButton* problemButton() const { return problemButton_; }
    QPushButton* ideaButton() const { return ideaButton_; }
    QPushButton* backButton() const { return backButton_; }

private:
    QWidget* buildIndexCard();
    QWidget* buildManualCard();
    QWidget* buildReportCard();
    QWidget* buildGuideView();
    void showHeader();
    void showIndex();
    void showGuide();
    void addRow(const Guide& guide);
    // The first-day guide starts with the notice of sales at an ISV of 0.
    void addFirstDayNotice();

    std::function<void(const QString&)> goTo_;
    std::optional<Guide> opened_;

    ModuleRefresh* refresh_ = nullptr;
    QVBoxLayout* headerHolder_ = nullptr;
    QLineEdit* search_ = nullptr;
    QVBoxLayout* results_ = nullptr;
    QWidget* indexCard_ = nullptr;
    QWidget* count_ = nullptr;
    QWidget* noMatches_ = nullptr;
    QWidget* manualCard_ = nullptr;
    QWidget* reportCard_ = nullptr;
    AppPrimaryButton* saveButton_ = nullptr;
    QPushButton* problemButton_ = nullptr;
    QPushButton* ideaButton_ = nullptr;
    QWidget* guideView_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QVBoxLayout* blocks_ = nullptr;
};
