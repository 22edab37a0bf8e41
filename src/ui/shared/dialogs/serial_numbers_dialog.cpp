/*
 * Edits a product's serial numbers as plain text, one per line, while a status line tells how the
 * count stands against the units. The text field is the only store: recount and save each split it
 * afresh through typed, so what is counted is what would be saved. ask runs one dialog and hands
 * back its list, and askEach chains ask calls under the strict rule.
 */
#include "ui/shared/dialogs/serial_numbers_dialog.h"

#include "core/serial_entry.h"
#include "ui/shared/dialogs/dialog_answer.h"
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

SerialNumbersDialog::SerialNumbersDialog(QWidget* context, const QString& name, int units,
                                         const QStringList& numbers, Saving saving)
    : AppDialog(context, QStringLiteral("qr_code_2"), QStringLiteral("Números de serie / IMEI"),
                SerialEntry::subtitle(name, units), new QWidget, kWidth),
      units_(units),
      saving_(saving) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* area = new AppTextArea(QStringLiteral("Uno por renglón"), kMinLines, kMaxLines);
    numbers_ = area->field();
    numbers_->setObjectName(QStringLiteral("serialNumbers"));
    numbers_->setPlaceholderText(QStringLiteral("356789104512345\n356789104512352"));
    // Filled before textChanged is connected, because recount writes to the status icon and label,
    // which are only created further down; the explicit recount call then covers this first text.
    numbers_->setPlainText(numbers.join(u'\n'));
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
    recount();
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), [this] { save(); });
    // The focus is requested once the event loop runs, after the constructor is done. Naming the
    // field as the timer's context drops the call if the field is destroyed first.
    QTimer::singleShot(0, numbers_, [this] { numbers_->setFocus(); });
}

QStringList SerialNumbersDialog::typed() const {
    return SerialEntry::split(numbers_->toPlainText());
}

void SerialNumbersDialog::recount() {
    const SerialEntry::Count look = SerialEntry::status(int(typed().size()), units_);
    const AppColorRole role = look.complete ? AppColorRole::teal : AppColorRole::warning;
    statusIcon_->setName(look.complete ? QStringLiteral("check_circle")
                                       : QStringLiteral("info_outline"));
    statusIcon_->setInk(role);
    status_->setTextStyle({13, 600, role});
    status_->setText(look.text);
}

// Short of units the status under the field already says how many are
// missing; the focus goes back there to go on scanning.
void SerialNumbersDialog::save() {
    const QStringList numbers = typed();
    // The strict rule refuses too many as well as too few: with 3 units, 2 or 4 numbers keep the
    // dialog open. With anyCount the list goes through whatever its size, even empty.
    if (saving_ == Saving::oneForEachUnit && numbers.size() != units_) {
        numbers_->setFocus();
        return;
    }
    closeWith(numbers);
}

QString SerialNumbersDialog::status() const {
    return status_->fullText();
}

bool SerialNumbersDialog::askEach(QWidget* context, const QList<SerialNeed>& needs,
                                  QHash<QString, QStringList>& numbers) {
    for (const SerialNeed& need : needs) {
        // A code not yet in the hash gives an empty list here, so its dialog opens with a blank
        // field.
        const std::optional<QStringList> typed =
            ask(context, need.name, need.units, numbers.value(need.code), Saving::oneForEachUnit);
        // Lines saved before a cancel stay in the hash: closing the third dialog returns false but
        // keeps the first two lists, which a later call would start from.
        if (!typed)
            return false;
        numbers.insert(need.code, *typed);
    }
    return true;
}

std::optional<QStringList> SerialNumbersDialog::ask(QWidget* context, const QString& name,
                                                    int units, const QStringList& numbers,
                                                    Saving saving) {
    SerialNumbersDialog dialog(context, name, units, numbers, saving);
    return answerOf<QStringList>(dialog);
}
