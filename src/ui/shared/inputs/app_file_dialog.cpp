#include "ui/shared/inputs/app_file_dialog.h"

#include "ui/shared/inputs/file_filter.h"
#include "ui/shared/inputs/file_list_formats.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

namespace {

constexpr QSize kPreferredSize(900, 580);
// The share of a small screen the dialog may take.
constexpr double kMostOfScreen = 0.92;
// Room the header's style gives each section beyond its text: the padding of
// both sides and the sort arrow.
constexpr int kHeaderSectionRoom = 2 * 8 + 20;

}  // namespace

AppFileDialog::AppFileDialog(QWidget* parent, const QString& title, const QString& directory)
    : QFileDialog(parent, title, directory) {
    setOption(QFileDialog::DontUseNativeDialog);
    setViewMode(QFileDialog::Detail);
    setProxyModel(new FileListFormats(this));
    lookLikeTheProgram();
    fitScreen();
}

void AppFileDialog::acceptExtensions(const QStringList& extensions) {
    const QStringList filters = FileFilter::namedFor(extensions);
    if (filters.isEmpty())
        return;
    setNameFilters(filters);
    if (acceptMode() == QFileDialog::AcceptSave)
        setDefaultSuffix(extensions.first());
}

QString AppFileDialog::choose() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return selectedFiles().constFirst();
}

void AppFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    fitColumnHeaders();
}

// The compact fields of the program's forms, and Cancelar as a secondary
// button beside the blue one that saves or opens.
void AppFileDialog::lookLikeTheProgram() {
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setProperty("appInput", true);
    for (QComboBox* choice : findChildren<QComboBox*>())
        choice->setProperty("appInput", true);
    if (auto* buttons = findChild<QDialogButtonBox*>())
        if (QAbstractButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setProperty("variant", QStringLiteral("outlined"));
}

void AppFileDialog::fitScreen() {
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    QSize size = kPreferredSize;
    if (screen)
        size = size.boundedTo(screen->availableSize() * kMostOfScreen);
    resize(size);
}

// The toolkit sizes the columns for short English headers in a plain font;
// the program's headers are bold and longer.
void AppFileDialog::fitColumnHeaders() {
    auto* list = findChild<QTreeView*>();
    if (!list)
        return;
    QHeaderView* header = list->header();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int section = 0; section < header->count(); ++section) {
        const QString text =
            header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        const int needed = metrics.horizontalAdvance(text) + kHeaderSectionRoom;
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}
