#pragma once

#include "core/promotion.h"
#include "ui/promotions/promotion_draft.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>
#include <QPair>
#include <QPointer>

#include <functional>
#include <optional>

class AppChip;
class AppLabel;
class AppNoticeBox;
class AppSegmented;
class DatabaseTaskLine;
class PromotionComboSection;
class PromotionEditorFieldButton;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
struct PromotionPreview;

// The editor of one promotion: what it takes off, to what and to whom it
// applies and when it is valid; a preview of what it lowers before saving
// (not for a combo). True once it was saved; none when closed otherwise.
std::optional<bool> showPromotionDialog(QWidget* context,
                                        const std::optional<Promotion>& existing = std::nullopt);

// The dialog behind `showPromotionDialog`, over a `PromotionDraft`. It reads
// only what it shows: the categories and price labels at the start, and for
// a stored promotion its product and its combo's products, off the UI thread.
class PromotionDialog : public AppDialog {
    Q_OBJECT
public:
    PromotionDialog(QWidget* context, const std::optional<Promotion>& existing);

    const PromotionDraft& draft() const { return draft_; }
    // Preview (not for a combo), then save; presses while one runs start nothing.
    void save();
    // A read, the preview or the save is under way.
    bool working() const;

    QLineEdit* nameField() const { return name_; }
    // The value field of the kind shown ("Descuento", "Lleva", "Precio del paquete"...).
    QLineEdit* valueField() const { return value_; }
    // "Paga", only for "nxm".
    QLineEdit* payField() const { return pay_; }
    AppSegmented* kindChoice() const { return kind_; }
    AppSegmented* scopeChoice() const { return scope_; }
    QComboBox* categoryBox() const { return category_; }
    PromotionEditorFieldButton* productButton() const { return product_; }
    QComboBox* levelBox() const { return level_; }
    PromotionEditorFieldButton* dateButton(bool start) const { return start ? from_ : until_; }
    PromotionEditorFieldButton* timeButton(bool start) const {
        return start ? fromHour_ : untilHour_;
    }
    const QList<AppChip*>& dayChips() const { return days_; }
    AppNoticeBox* midnightNote() const { return midnight_; }
    // Only for a combo.
    PromotionComboSection* comboSection() const { return comboSection_; }

private:
    void readLists();
    void readStored();
    QWidget* kindSection();
    QWidget* scopeSection();
    QWidget* levelSection();
    QWidget* validitySection();
    // A "from" and an "until" button side by side: a tap on one runs `pick`
    // for it, its clear button runs `clear` for it.
    QHBoxLayout* bounds(const QString& icon, const QPair<QString, QString>& labels,
                        PromotionEditorFieldButton*& from, PromotionEditorFieldButton*& until,
                        void (PromotionDialog::*pick)(bool),
                        const std::function<void(bool)>& clear);
    void showKind();
    QLineEdit* valueInput(QVBoxLayout* into, const QString& label, const QString& hint,
                          const QString& prefix, const QString& suffix, const QString& helper);
    void chooseKind(const QString& kind);
    void pickProduct();
    void pickDay(bool start);
    void pickHour(bool start);
    void refresh();
    void setWorking(bool working);
    void previewed(const Promotion& promotion, QList<PromotionPreview> rows);
    void store(const Promotion& promotion);

    PromotionDraft draft_;
    QPointer<QWidget> context_;
    DatabaseTaskLine* reads_;
    DatabaseTaskLine* previews_;
    bool saving_ = false;

    QLineEdit* name_ = nullptr;
    AppSegmented* kind_ = nullptr;
    QWidget* kindArea_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLineEdit* pay_ = nullptr;
    PromotionComboSection* comboSection_ = nullptr;
    QWidget* scopeArea_ = nullptr;
    AppSegmented* scope_ = nullptr;
    QWidget* categoryField_ = nullptr;
    QComboBox* category_ = nullptr;
    PromotionEditorFieldButton* product_ = nullptr;
    QComboBox* level_ = nullptr;
    AppLabel* levelNote_ = nullptr;
    PromotionEditorFieldButton* from_ = nullptr;
    PromotionEditorFieldButton* until_ = nullptr;
    PromotionEditorFieldButton* fromHour_ = nullptr;
    PromotionEditorFieldButton* untilHour_ = nullptr;
    QList<AppChip*> days_;
    AppNoticeBox* midnight_ = nullptr;
};
