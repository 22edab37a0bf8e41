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
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr QSize kPreferredSize(1040, 600);
// The share of a small screen the dialog may take.
constexpr double kMostOfScreen = 0.92;
// Room the header's style gives each section beyond its text: the padding of
// both sides and the sort arrow.
constexpr int kHeaderSectionRoom = 2 * 8 + 20;
constexpr int kSidebarWidth = 190;
// The list's type column, wide enough for the common kinds of file.
constexpr int kTypeColumn = 2;
const QString kTypeSample = QStringLiteral("Hoja de cálculo");

}  // namespace

AppFileDialog::AppFileDialog(QWidget* parent, const QString& title, const QString& directory)
    : QFileDialog(parent, title, directory) {
    setOption(QFileDialog::DontUseNativeDialog);
    setViewMode(QFileDialog::Detail);
    setProxyModel(new FileListFormats(this));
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

// The toolkit has polished its widgets while building them, so the look is
// set, and the widths measured, once they are up.
void AppFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    lookLikeTheProgram();
    fitSidebar();
    fitColumnHeaders();
}

void AppFileDialog::lookLikeTheProgram() {
    QList<QWidget*> restyled;
    for (QLineEdit* field : findChildren<QLineEdit*>())
        restyled << field;
    for (QComboBox* choice : findChildren<QComboBox*>())
        restyled << choice;
    for (QWidget* control : restyled)
        control->setProperty("appInput", true);
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons())
            button->setIcon(QIcon());
        if (QAbstractButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
            cancel->setProperty("variant", QStringLiteral("outlined"));
            restyled << cancel;
        }
    }
    for (QWidget* control : restyled) {
        control->style()->unpolish(control);
        control->style()->polish(control);
    }
}

// The places on the left wide enough for a folder's name, short of a sixth
// of a small dialog, which the list's columns need.
void AppFileDialog::fitSidebar() {
    auto* split = findChild<QSplitter*>();
    const int wanted = std::min(kSidebarWidth, width() / 6);
    if (!split || split->count() < 2 || split->sizes().constFirst() >= wanted)
        return;
    const int total = split->sizes().constFirst() + split->sizes().at(1);
    split->setSizes({wanted, total - wanted});
}

void AppFileDialog::fitScreen() {
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    QSize size = kPreferredSize;
    if (screen)
        size = size.boundedTo(screen->availableSize() * kMostOfScreen);
    resize(size);
}

// The toolkit sizes the columns for short English headers in a plain font
// (and remembers what a past dialog stretched); the program's headers are
// bold and longer. Each column beside the name gets what its header needs,
// the name takes what is left.
void AppFileDialog::fitColumnHeaders() {
    auto* list = findChild<QTreeView*>();
    if (!list)
        return;
    QHeaderView* header = list->header();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics headerMetrics(bold);
    const int typeWidth = list->fontMetrics().horizontalAdvance(kTypeSample) + kHeaderSectionRoom;
    for (int section = 1; section < header->count(); ++section) {
        const QString text =
            header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        int needed = headerMetrics.horizontalAdvance(text) + kHeaderSectionRoom;
        if (section == kTypeColumn)
            needed = std::max(needed, typeWidth);
        header->resizeSection(section, needed);
    }
    const QString name = header->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    header->setMinimumSectionSize(headerMetrics.horizontalAdvance(name) + kHeaderSectionRoom);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}
