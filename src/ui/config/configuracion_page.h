#pragma once

#include "fiscal/falta_del_regimen.h"
#include "ui/config/close_to_tray.h"
#include "ui/config/settings_draft.h"
#include "ui/config/settings_section.h"

#include <QElapsedTimer>
#include <QList>
#include <QWidget>

#include <functional>

class AppLabel;
class AppPrimaryButton;
class AppScroller;
class PageStack;
class ImpresoraCard;
class QStackedWidget;
class SettingsCard;
class SettingsNav;

// The administrator's settings page: a side navigation of sections, each
// showing its cards, a "General" overview of the main cards, and one
// "Guardar cambios" that stores every value of the page in one transaction.
// The page reads the stores once, when it is created.
//
// A card is added by appending it in the constructor with its section and,
// when it belongs in the overview, its column there. Most cards edit a copy
// of the page's draft and hand it up (SettingsCard); a few act at once and
// store nothing on save.
class ConfiguracionPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactNavBelow = 620;
    static constexpr int kTwoColumnsAbove = 1000;

    explicit ConfiguracionPage(CloseToTray closeToTray = {}, QWidget* parent = nullptr);

    SettingsSection section() const { return section_; }
    void showSection(SettingsSection section);
    // Stores every value; with `announce` a toast says so. Refused while the
    // page could not load and while a save runs; "Guardar cambios" also skips
    // the second click of a double click. Whether everything was stored.
    bool save(bool announce = true);
    // Reads every store again; a failure shows the error and "Reintentar".
    void load();
    bool isLoaded() const { return loaded_; }

    const SettingsDraft& draft() const { return draft_; }
    SettingsNav* nav() const { return nav_; }
    AppPrimaryButton* saveButton() const { return saveButton_; }
    // The width inside the content area, which decides the overview's columns.
    int contentWidth() const;
    bool twoColumnOverview() const { return twoColumns_; }
    // The cards now on screen, in their order.
    QList<QWidget*> visibleCards() const;

    // The page pushed over the settings, or null.
    QWidget* pushedPage() const;
    void openInvoiceDesigner();
    void openTicketDesigner();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Overview { none, left, right };
    struct Placement {
        QWidget* card;
        SettingsSection section;
        Overview column;
    };

    void addCard(SettingsCard* card, SettingsSection section, Overview column = Overview::none);
    // A card that keeps no value of the draft and stores its own changes.
    void addCard(QWidget* card, SettingsSection section, Overview column = Overview::none);
    QWidget* buildHeader();
    QWidget* buildLoadError();
    void arrange();
    void adaptToWidth();
    bool compactNav() const;
    int contentPadding() const;
    QWidget* column(const QList<QWidget*>& cards);
    // The cards whose placement is `wanted`, in the order they were added.
    QList<QWidget*> cardsWhere(const std::function<bool(const Placement&)>& wanted) const;
    QList<QWidget*> cardsOf(SettingsSection section) const;
    QList<QWidget*> overviewColumn(Overview column) const;
    QList<SettingsCard*> settingsCards() const;
    // "Faltan datos del SAR", then the first missing field, focused.
    void showGaps(const QList<RegimenGap>& gaps);
    void goToField(RegimenField field);
    void push(QWidget* page);
    void pop();

    SettingsDraft draft_;
    QList<Placement> cards_;
    SettingsSection section_ = SettingsSection::general;
    bool loaded_ = false;
    bool saving_ = false;
    bool twoColumns_ = false;
    int arrangedPadding_ = 0;
    QElapsedTimer sinceSave_;

    PageStack* pages_ = nullptr;
    QStackedWidget* body_;
    AppPrimaryButton* saveButton_ = nullptr;
    AppLabel* loadError_ = nullptr;
    SettingsNav* nav_ = nullptr;
    AppScroller* scroller_ = nullptr;
    QWidget* shelf_;
    ImpresoraCard* impresora_ = nullptr;
};
