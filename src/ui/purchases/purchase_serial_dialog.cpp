/*
 * Collects the serial numbers of one purchase line in a multi-line text field and shows, while
 * they are typed, how their count compares with the units. The text is the only copy of the
 * answer: recount() and the save action both split it with PurchaseEntry::splitSerials, so the
 * status counts exactly what would be returned. ask() runs the dialog and turns its result into a
 * list or nothing.
 */
#include "ui/purchases/purchase_serial_dialog.h"

#include "ui/purchases/purchase_entry.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;
constexpr int kMinLines = 4;
constexpr int kMaxLines = 10;

}  // namespace

PurchaseSerialDialog::PurchaseSerialDialog(QWidget* context, const PurchaseItem& line)
    : AppDialog(context, QStringLiteral("qr_code_2"), QStringLiteral("Números de serie / IMEI"),
                PurchaseEntry::serialDialogSubtitle(line), new QWidget, kWidth),
      units_(PurchaseEntry::serialsNeeded(line)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* area = new AppTextArea(QStringLiteral("Uno por renglón"), kMinLines, kMaxLines);
    numbers_ = area->field();
    numbers_->setObjectName(QStringLiteral("serialNumbers"));
    numbers_->setPlaceholderText(QStringLiteral("356789104512345\n356789104512352"));
    // Numbers already on the line come back one per row, so opening the dialog again edits the
    // earlier list.
    numbers_->setPlainText(line.serials.join(u'\n'));
    layout->addWidget(area);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusIcon_ = new AppIconLabel(QStringLiteral("info_outline"), AppColorRole::warning, 16);
    status_ = new AppLabel(QString(), {13, 600, AppColorRole::warning});
    status_->setObjectName(QStringLiteral("serialStatus"));
    status_->setWordWrap(true);
    statusRow->addWidget(statusIcon_, 0, Qt::AlignTop);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow);
    auto* help =
        new AppLabel(QStringLiteral("Pasalos con el lector uno por uno —cada lectura salta "
                                    "de renglón sola— o pegá la lista que te mandó el "
                                    "proveedor."),
                     {12.5, 400, AppColorRole::muted});
    help->setWordWrap(true);
    layout->addWidget(help);

    connect(numbers_, &QPlainTextEdit::textChanged, this, [this] { recount(); });
    // The prefilled text was set before textChanged was connected, so the first status is drawn by
    // hand. It needs statusIcon_ and status_ to exist already.
    recount();
    // The count is not compared with units_ here: 3 numbers for 5 units are still returned as 3,
    // and only the status shows the gap.
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"),
              [this] { closeWith(PurchaseEntry::splitSerials(numbers_->toPlainText())); });
    QTimer::singleShot(0, numbers_, [this] { numbers_->setFocus(); });
}

void PurchaseSerialDialog::recount() {
    const auto count =
        static_cast<int>(PurchaseEntry::splitSerials(numbers_->toPlainText()).size());
    const PurchaseEntry::Chip look = PurchaseEntry::serialStatus(count, units_);
    const AppColorRole role = look.complete ? AppColorRole::teal : AppColorRole::warning;
    statusIcon_->setName(look.complete ? QStringLiteral("check_circle")
                                       : QStringLiteral("info_outline"));
    statusIcon_->setInk(role);
    status_->setTextStyle({13, 600, role});
    status_->setText(look.text);
}

QString PurchaseSerialDialog::status() const {
    return status_->fullText();
}

std::optional<QStringList> PurchaseSerialDialog::ask(QWidget* context, const PurchaseItem& line) {
    PurchaseSerialDialog dialog(context, line);
    const std::optional<QVariant> saved = dialog.run();
    // No value means closed without saving. A saved empty list is still a value, so callers can
    // tell clearing the numbers from leaving them alone.
    if (!saved)
        return std::nullopt;
    return saved->toStringList();
}
