/*
 * Lets the user pick which built reports to save and hands the choice back to the caller; nothing
 * is written to disk here. files_ and marks_ run in parallel, one mark for each file, and a click
 * on a card updates its mark and then calls showMarks to refresh the button and the warning. ask
 * wraps the whole exchange: it runs the dialog and collects the marked files once it was accepted.
 */
#include "ui/reports/report_package_dialog.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/inputs/app_check_card.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QVariant>

namespace {

// The quotes keep QLocale from reading the "d" of "de" as a day number. The year is written once,
// after the last date.
QString subtitleOf(const QDate& first, const QDate& last) {
    const QLocale spanish = appSpanishLocale();
    return QStringLiteral("Del ") + spanish.toString(first, QStringLiteral("d 'de' MMM")) +
           QStringLiteral(" al ") + spanish.toString(last, QStringLiteral("d 'de' MMM, yyyy"));
}

}  // namespace

ReportPackageDialog::ReportPackageDialog(QWidget* context, const QList<PackageFile>& files,
                                         const QDate& first, const QDate& last)
    : AppDialog(context, QStringLiteral("archive"), QStringLiteral("Todo para el contador"),
                subtitleOf(first, last), new QWidget, kWidth),
      files_(files),
      marks_(files.size(), true) {
    setCloseLabel(QStringLiteral("Cancelar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* lead = everyLineLabel(
        QStringLiteral("Marcá lo que querés mandarle. Va todo en un solo archivo .zip: se lo "
                       "pasás por WhatsApp o correo y no hace falta nada más."),
        {13, 400, AppColorRole::muted});
    column->addWidget(lead);
    for (qsizetype i = 0; i < files_.size(); ++i)
        column->addWidget(rowFor(i));
    warning_ =
        new AppLabel(QStringLiteral("No marcaste ninguno."), {13, 600, AppColorRole::warning});
    warning_->setObjectName(QStringLiteral("noneMarked"));
    column->addWidget(warning_);
    setAction(actionLabel(int(files_.size())), QStringLiteral("save"), [this] { closeWith(true); });
    // Comes last because it uses the action button and warning_, which have to exist by then. With
    // files in the list it hides the warning; with none it leaves the warning visible and the
    // button disabled.
    showMarks();
}

// No value means the dialog was not accepted. A choice made through the button holds at least one
// file, since the button is disabled at zero marks.
std::optional<QList<PackageFile>> ReportPackageDialog::ask(QWidget* context,
                                                           const QList<PackageFile>& files,
                                                           const QDate& first, const QDate& last) {
    ReportPackageDialog dialog(context, files, first, last);
    if (!dialog.run())
        return std::nullopt;
    return dialog.marked();
}

// One takes the singular, "Guardar 1 informe"; zero takes the plural like the rest, "Guardar 0
// informes".
QString ReportPackageDialog::actionLabel(int marked) {
    if (marked == 1)
        return QStringLiteral("Guardar 1 informe");
    return QStringLiteral("Guardar ") + QString::number(marked) + QStringLiteral(" informes");
}

QWidget* ReportPackageDialog::rowFor(qsizetype index) {
    const PackageFile& file = files_.at(index);
    // The card keeps its index by value and writes to that place in marks_, so neither list may be
    // reordered or resized while the dialog is open.
    auto* row = new AppCheckCard(file.name, file.summary, true, [this, index](bool on) {
        marks_[index] = on;
        showMarks();
    });
    row->setObjectName(QStringLiteral("packageRow"));
    // A file name has no blank to wrap at: one line, cut with an ellipsis.
    for (AppLabel* label : row->findChildren<AppLabel*>())
        if (label->fullText() == file.name)
            label->setMaxLines(1);
    // A report without rows is still offered and starts marked; its count turns into a
    // warning-coloured "sin movimientos".
    const bool empty = file.rows == 0;
    auto* count = new AppLabel(
        empty ? QStringLiteral("sin movimientos")
              : QString::number(file.rows) + QStringLiteral(" fila(s)"),
        {12, 600, empty ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::muted)});
    count->setObjectName(QStringLiteral("packageRows"));
    if (auto* line = qobject_cast<QBoxLayout*>(row->layout()))
        line->addWidget(count, 0, Qt::AlignVCenter);
    rows_ << row;
    return row;
}

// Derives the button and the warning afresh from marks_, so they cannot drift from it as a running
// counter could.
void ReportPackageDialog::showMarks() {
    const int marked = int(marks_.count(true));
    actionButton()->setText(actionLabel(marked));
    actionButton()->setEnabled(marked > 0);
    warning_->setVisible(marked == 0);
}

// Walks the files, not the clicks, so the build order holds: marks of true, false, true return the
// first and third file.
QList<PackageFile> ReportPackageDialog::marked() const {
    QList<PackageFile> chosen;
    for (qsizetype i = 0; i < files_.size(); ++i)
        if (marks_.at(i))
            chosen << files_.at(i);
    return chosen;
}
