#pragma once

#include "data/catalogue/price_update_service.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;

// What a bulk price change would do: the first rows, old value struck
// through and the new one beside it, and the way back to the choices.
class BulkPricePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownRows = 8;

    BulkPricePreview(const QList<PriceUpdateService::PreviewRow>& rows,
                     const std::function<void()>& onEdit, QWidget* parent = nullptr);

    // "Cambiar los datos"; none when nothing changes.
    QPushButton* editButton() const { return edit_; }

private:
    QWidget* nothingChanges();
    QWidget* table(const QList<PriceUpdateService::PreviewRow>& rows);
    static QWidget* row(const PriceUpdateService::PreviewRow& row);

    QPushButton* edit_ = nullptr;
};
