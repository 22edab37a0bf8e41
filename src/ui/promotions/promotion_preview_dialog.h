#pragma once

#include "core/promotion.h"
#include "data/models/promotion_preview.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

class AppNoticeBox;
class PromotionPreviewList;

// "Así queda": the products a promotion makes cheaper, before it is saved,
// with those that would then sell below cost called out.
class PromotionPreviewDialog : public AppDialog {
    Q_OBJECT
public:
    PromotionPreviewDialog(QWidget* context, const Promotion& promotion,
                           QList<PromotionPreview> rows);

    // True when the user chose to save.
    static bool confirm(QWidget* context, const Promotion& promotion,
                        QList<PromotionPreview> rows);

    // The notes on top: the amber one alone without rows, else the teal count
    // and, when some would sell below cost, the red one.
    QList<AppNoticeBox*> notes() const { return notes_; }
    // Null when no product gets cheaper.
    PromotionPreviewList* list() const { return list_; }

private:
    QList<AppNoticeBox*> notes_;
    PromotionPreviewList* list_ = nullptr;
};
