/*
 * Asks which serial of a product is being sold and answers it as a string. The search text drives
 * everything: each change rebuilds the list from the serials handed in, and both a click on a row
 * and Enter on a single match close the dialog with that serial. The list and the Enter key share
 * one filter, so Enter can take only what the list is showing.
 */
#include "ui/pos/serial_picker_dialog.h"

#include "data/catalogue/serial_repository.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Enter takes the only match and goes no further, so the dialog's buttons
// never see it.
class ScanField : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The base class runs first because it is what emits returnPressed. Accepting afterwards
        // stops the key from travelling on to the parent widgets.
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};

// One serial reads "1 disponible", three read "3 disponibles".
QString subtitle(const Product& product, qsizetype count) {
    return product.name + QStringLiteral(" · ") + QString::number(count) +
           QStringLiteral(" disponible") + (count == 1 ? QString() : QStringLiteral("s"));
}

QWidget* serialRow(const Serial& serial) {
    auto* row = new QWidget;
    // The row lies over its list item, so it lets the mouse through: the list itself has to see
    // the click and the hover.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* line = rowLayout(row, 10, {8, 0, 8, 0});
    line->addWidget(new AppIconLabel(QStringLiteral("smartphone"), AppColorRole::accent, 20, row));
    auto* number = new AppLabel(serial.serial, {14, 600}, row);
    number->setFont(appMonospace(14, true));
    number->setMaxLines(1);
    line->addWidget(number, 1);
    if (serial.returned())
        line->addWidget(
            new AppLabel(QStringLiteral("Devuelto"), {12, 700, AppColorRole::warning}, row));
    return row;
}

}  // namespace

SerialPickerDialog::SerialPickerDialog(QWidget* context, const Product& product,
                                       const QList<Serial>& available)
    : AppDialog(context, QStringLiteral("qr_code"), QStringLiteral("Qué aparato sale"),
                subtitle(product, available.size()), new QWidget, 460),
      available_(available),
      search_(new ScanField) {
    setShowAction(false);
    auto* column = columnLayout(body(), 10);
    column->addWidget(appInput(search_, QStringLiteral("Buscar o escanear"),
                               {.hint = QStringLiteral("Últimos dígitos del IMEI")}));
    connect(search_, &QLineEdit::textChanged, this, &SerialPickerDialog::refilter);
    connect(search_, &QLineEdit::returnPressed, this, &SerialPickerDialog::takeTheOnlyMatch);

    list_ = new QListWidget(body());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMaximumHeight(kListHeight);
    // The list takes neither focus nor selection, so typing and scanning keep landing in the
    // search field and a click is the answer itself.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    AppTheme::follow(list_, [this] {
        const AppColors& colors = AppTheme::colors();
        list_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"
                                            "QListWidget::item { border-bottom: 1px solid %1; }"
                                            "QListWidget::item:hover { background: %2; }")
                                 .arg(AppTheme::css(colors.line),
                                      AppTheme::css(AppTheme::tint(colors.accent, 0.06))));
    });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { closeWith(item->data(Qt::UserRole).toString()); });
    column->addWidget(list_);

    noneMatch_ =
        new AppLabel(QStringLiteral("Ninguno coincide"), {13, 400, AppColorRole::muted}, body());
    noneMatch_->setAlignment(Qt::AlignCenter);
    noneMatch_->setMinimumHeight(60);
    column->addWidget(noneMatch_);
    column->addStretch();
    // refilter() writes to both the list and the "Ninguno coincide" label, so it can run only once
    // the two exist.
    refilter();
    // The zero timer waits for the event loop, which puts the focus in the field after the
    // constructor is done.
    QTimer::singleShot(0, search_, [this] { search_->setFocus(Qt::OtherFocusReason); });
}

QList<Serial> SerialPickerDialog::matching() const {
    // The comparison is case sensitive and looks anywhere in the serial, so the last digits are
    // enough. It counts on the stored serials having the form normalizar() gives.
    const QString typed = SerialRepository::normalizar(search_->text());
    QList<Serial> shown;
    for (const Serial& serial : available_)
        if (typed.isEmpty() || serial.serial.contains(typed))
            shown.append(serial);
    return shown;
}

void SerialPickerDialog::refilter() {
    const QList<Serial> shown = matching();
    list_->clear();
    for (const Serial& serial : shown) {
        auto* item = new QListWidgetItem(list_);
        item->setData(Qt::UserRole, serial.serial);
        item->setSizeHint(QSize(0, 46));
        list_->setItemWidget(item, serialRow(serial));
    }
    // The 46 is the row height set above, and 2 is spare. Three rows take 140 pixels; seven would
    // need 324 and are held at 280, where the list scrolls.
    list_->setFixedHeight(qMin(kListHeight, 46 * static_cast<int>(shown.size()) + 2));
    list_->setVisible(!shown.isEmpty());
    noneMatch_->setVisible(shown.isEmpty());
}

// With no match or with several, Enter does nothing and the dialog stays open for more digits.
void SerialPickerDialog::takeTheOnlyMatch() {
    const QList<Serial> shown = matching();
    if (shown.size() == 1)
        closeWith(shown.first().serial);
}

std::optional<QString> SerialPickerDialog::pick(QWidget* context, const Product& product,
                                                const QList<Serial>& available) {
    SerialPickerDialog dialog(context, product, available);
    return answerOf<QString>(dialog);
}
