#pragma once

#include "data/models/serial.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

class AppLabel;
class QLineEdit;
class QVBoxLayout;
class QScrollArea;

// "Buscar por serie / IMEI": where a serial number came in and where it went,
// read as it is typed from 3 characters on. It only reads.
class SerialLookupDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kShortestSearch = 3;

    explicit SerialLookupDialog(QWidget* context);

    QLineEdit* field() const { return field_; }
    AppLabel* notFound() const { return notFound_; }
    int resultCount() const { return static_cast<int>(results_.size()); }

private:
    void search(const QString& text);
    void showResults();
    static QWidget* resultCard(const SerialFound& found);

    QLineEdit* field_;
    AppLabel* notFound_;
    QScrollArea* scroller_;
    QVBoxLayout* cards_;
    QList<SerialFound> results_;
    bool searched_ = false;
};
