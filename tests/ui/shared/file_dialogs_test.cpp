/*
 * Opens the program's file dialogs through FileChooser and checks their words, sizes, colours and
 * answers while they are on screen. Each chooser call blocks in the dialog's own event loop, so a
 * polling timer is set up first; it finds the window, inspects it and closes it, and the values it
 * gathered are compared once the call returns. The checks reach into the child widgets of Qt's own
 * dialog. The last two tests need no dialog: they cover the dates and sizes in the file list and
 * the naming of file filters.
 */
#include "kit_fixture.h"

#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/inputs/file_filter.h"
#include "ui/shared/inputs/file_list_formats.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// Runs `act` on the first shown top-level window of type T, polling while the
// call under test waits in that window's own event loop.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    // The timer belongs to the application and not to this function, which returns at once.
    // Callers must call this before the blocking call, since nothing after that call runs until
    // the window has closed.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<T*>(window);
            if (!shown || !shown->isVisible())
                continue;
            // The poll ends before `act` runs, because `act` may start an event loop of its own,
            // as a click that raises a message box does, and another tick would then run it twice.
            // deleteLater() is needed because the timer is still delivering its signal.
            poll->deleteLater();
            poll->stop();
            act(shown);
            return;
        }
    });
    poll->start();
}

// Qt marks a shortcut letter with an ampersand, so "&Guardar" must become "Guardar" before it is
// compared or searched for words.
QString withoutMnemonic(QString text) {
    return text.remove(u'&');
}

// Every text the dialog shows or tells on hovering: labels, buttons, tooltips,
// the file types, the list's column headers and the menu of the list.
QStringList dialogTexts(QFileDialog* dialog) {
    QStringList texts{dialog->windowTitle()};
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << withoutMnemonic(label->text());
    for (const QWidget* widget : dialog->findChildren<QWidget*>())
        texts << widget->toolTip() << widget->accessibleName();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << withoutMnemonic(button->text());
    for (const QAction* action : dialog->findChildren<QAction*>())
        texts << withoutMnemonic(action->text());
    for (const QComboBox* choice : dialog->findChildren<QComboBox*>())
        for (int item = 0; item < choice->count(); ++item)
            texts << choice->itemText(item);
    const QHeaderView* header = dialog->findChild<QTreeView*>()->header();
    for (int section = 0; section < header->count(); ++section)
        texts << header->model()->headerData(section, Qt::Horizontal).toString();
    // Many widgets have no tooltip or accessible name. QString() compares equal to any empty text,
    // so this one call drops them all.
    texts.removeAll(QString());
    return texts;
}

// The toolkit's English and Spain's words the dialog must never show.
const QRegularExpression& foreignWords() {
    // "fichero" stands outside the word boundaries, so "ficheros" is caught too. The English words
    // count only when whole: "Open" is caught in "Open file" but not inside a longer word. The
    // object is static, so the pattern is built once.
    static const QRegularExpression words(QStringLiteral(
        "fichero|\\b(Look in|File name|Files of type|Directory|Save|Open|Cancel|Choose|Name|Size|"
        "Type|Date Modified|Back|Forward|Parent|Create|New Folder|List View|Detail View|All Files|"
        "Files|Folder|Rename|Delete|Show|hidden|Computer|Sidebar)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return words;
}

void expectShopWords(QFileDialog* dialog) {
    for (const QString& text : dialogTexts(dialog))
        EXPECT_FALSE(foreignWords().match(text).hasMatch()) << text.toStdString();
}

void expectHeadersFitTheirText(QFileDialog* dialog) {
    const QHeaderView* header = dialog->findChild<QTreeView*>()->header();
    // The text is measured in bold, which usually runs wider than the plain font, so a section
    // that passes has room for a bold header as well. It must hold the text's width plus 16
    // pixels.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int padding = 2 * 8;
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(section), metrics.horizontalAdvance(text) + padding)
            << text.toStdString();
    }
}

QAbstractButton* cancelOf(QFileDialog* dialog) {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
}

void cancel(QFileDialog* dialog) {
    QAbstractButton* button = cancelOf(dialog);
    // ASSERT_EQ returns from the function it stands in and so needs one that returns void, which
    // is why the button is fetched by a separate helper.
    ASSERT_EQ(button->text(), QStringLiteral("Cancelar"));
    QTest::mouseClick(button, Qt::LeftButton);
}

QAbstractButton* acceptOf(QFileDialog* dialog) {
    const QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
    // The button is found by its role because its kind changes with the dialog: saving and opening
    // use different standard buttons. Null means the box has no button with that role.
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button;
    return nullptr;
}

// One way of opening a dialog and what it must show. `open` blocks until the dialog closes and
// returns the chosen path, empty when cancelled. An empty `fileTypes` skips the check of the
// types. `name` becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct DialogCase {
    const char* name;
    std::function<QString()> open;
    QString acceptText;
    QStringList fileTypes;
};

class FileDialogTest : public KitTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FileDialogTest, SpeaksTheShopsSpanishFitsItsHeadersAndCancels) {
    const DialogCase& dialogCase = GetParam();
    // The callback fills these locals by reference. That works because open() returns only after
    // the dialog has closed, while this function is still running.
    QStringList shownTypes;
    QString acceptText;
    QSize shownSize;
    QSize screenSize;
    // Set only by the callback, so a chooser that returns an empty path without ever showing a
    // dialog does not pass.
    bool checked = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        settleLayouts();
        expectShopWords(dialog);
        expectHeadersFitTheirText(dialog);
        // A native dialog would have none of the Qt child widgets that the other checks look up.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        acceptText = withoutMnemonic(acceptOf(dialog)->text());
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int item = 0; item < types->count(); ++item)
                shownTypes << types->itemText(item);
        // frameGeometry() counts the window's frame as well, so the whole window has to fit the
        // space the screen leaves free.
        shownSize = dialog->frameGeometry().size();
        screenSize = dialog->screen()->availableSize();
        checked = true;
        cancel(dialog);
    });

    EXPECT_TRUE(dialogCase.open().isEmpty()) << "a cancelled dialog chooses nothing";

    ASSERT_TRUE(checked);
    EXPECT_EQ(acceptText, dialogCase.acceptText);
    if (!dialogCase.fileTypes.isEmpty()) {
        EXPECT_EQ(shownTypes, dialogCase.fileTypes);
    }
    EXPECT_LE(shownSize.width(), screenSize.width()) << "the dialog fits a small screen";
    EXPECT_LE(shownSize.height(), screenSize.height());
}

INSTANTIATE_TEST_SUITE_P(
    ThroughFileChooser, FileDialogTest,
    ::testing::Values(
        DialogCase{"SaveSpreadsheet",
                   [] {
                       return FileChooser::saveFile(nullptr, QStringLiteral("Guardar plantilla"),
                                                    QStringLiteral("productos.csv"),
                                                    {QStringLiteral("csv")});
                   },
                   QStringLiteral("Guardar"),
                   {QStringLiteral("Hojas de cálculo (*.csv)")}},
        DialogCase{"OpenImport",
                   [] {
                       // Three extensions of two kinds: csv and xlsx share one entry and txt has
                       // its own, so an entry joining all three comes first.
                       return FileChooser::openFile(
                           nullptr, QStringLiteral("Elegí el archivo a importar"),
                           {QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("txt")});
                   },
                   QStringLiteral("Abrir"),
                   {QStringLiteral("Archivos admitidos (*.csv *.xlsx *.txt)"),
                    QStringLiteral("Hojas de cálculo (*.csv *.xlsx)"),
                    QStringLiteral("Archivos de texto (*.txt)")}},
        DialogCase{"PickFolder",
                   [] {
                       // Picking a folder offers no file types, and the empty list below leaves
                       // that check out.
                       return FileChooser::pickFolder(nullptr,
                                                      QStringLiteral("Elegí la carpeta"));
                   },
                   QStringLiteral("Elegir"),
                   {}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

using FileDialogQuestions = KitTest;

// Puts `path` into the dialog's name field and clicks the button that saves;
// answers the question that comes with `answer` and hands back its text.
QString questionOnEntering(QFileDialog* dialog, const QString& path,
                           QMessageBox::StandardButton answer) {
    QString question;
    QStringList buttons;
    // The watch for the message box starts before the click on the saving button, because that
    // click does not return until the question has been answered.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // As pasted: typing a slash makes the field's completer move the dialog.
    name->setText(path);
    QTest::mouseClick(acceptOf(dialog), Qt::LeftButton);
    // The texts are joined with spaces so that the whole-word pattern still sees each button's
    // words apart.
    EXPECT_FALSE(foreignWords().match(buttons.join(u' ')).hasMatch())
        << buttons.join(u' ').toStdString();
    return question;
}

TEST_F(FileDialogQuestions, ReplacingAFileAsksInTheShopsWordsAndNoKeepsIt) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("inventario.csv"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ya estaba");
    file.close();

    QString question;
    // Two waits are nested here: this callback runs inside the file dialog's loop, and the
    // question it raises runs a loop of its own. Answering no returns to the file dialog, which
    // has to be cancelled separately before saveFile() can return its empty path.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        question = questionOnEntering(dialog, existing, QMessageBox::No);
        EXPECT_TRUE(dialog->isVisible()) << "saying no leaves the dialog open";
        cancel(dialog);
    });

    EXPECT_TRUE(FileChooser::saveFile(nullptr, QStringLiteral("Guardar"),
                                      QStringLiteral("inventario.csv"), {QStringLiteral("csv")})
                    .isEmpty());
    EXPECT_EQ(question, QStringLiteral("inventario.csv ya existe, ¿querés reemplazarlo?"));
    // The file is read back from disk, since an empty answer alone would not show that its
    // contents were left as they were.
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("ya estaba"));
}

using FileDialogLook = KitTest;

// The lightness of the file list's background, light theme or dark.
int listLightness(bool dark) {
    applyKitTheme(dark);
    int lightness = -1;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        settleLayouts();
        const QImage shot = dialog->grab().toImage();
        shot.save(galleryPath(QStringLiteral("file-dialog"), dark));
        QWidget* list = dialog->findChild<QTreeView*>()->viewport();
        // The sample lies four pixels in from the list's lower right corner. The point is mapped
        // from the list's viewport to the dialog because the picture covers the whole dialog.
        // Lightness runs from 0 for black to 255 for white.
        lightness = shot.pixelColor(list->mapTo(dialog, QPoint(list->width() - 4, list->height() - 4)))
                        .lightness();
        cancel(dialog);
    });
    FileChooser::saveFile(nullptr, QStringLiteral("Guardar respaldo"), QStringLiteral("r.db"),
                          {QStringLiteral("db")});
    return lightness;
}

TEST_F(FileDialogLook, FollowsTheProgramsLightAndDarkTheme) {
    EXPECT_GT(listLightness(false), 200);
    EXPECT_LT(listLightness(true), 80);
    // The theme outlasts the test, so light is put back for whatever runs next.
    applyKitTheme(false);
}

TEST(FileListFormats, WritesDatesAndSizesAsTheProgramDoes) {
    // A default-made QLocale is a copy of the current default, kept here so that the last line can
    // restore it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Honduras));
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("ventas.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(folder.path());
    FileListFormats list;
    list.setSourceModel(&files);
    // QFileSystemModel reads folders in the background, so the row is not there right after
    // setRootPath(). Asking for its index any earlier would give an invalid one.
    ASSERT_TRUE(waitUntil([&] { return files.rowCount(root) == 1; }));
    const QModelIndex row = files.index(0, 0, root);
    const QModelIndex shown = list.mapFromSource(row);

    // The columns are those of QFileSystemModel: 0 is the name, 1 the size and 3 the date of the
    // last change. The name is checked as well, to show that it passes through unaltered.
    EXPECT_EQ(shown.siblingAtColumn(3).data().toString(),
              QLocale().toString(files.lastModified(row), QLocale::ShortFormat));
    EXPECT_EQ(shown.siblingAtColumn(1).data().toString(), QStringLiteral("2.0 kB"));
    EXPECT_EQ(shown.siblingAtColumn(0).data().toString(), QStringLiteral("ventas.csv"));
    QLocale::setDefault(before);
}

TEST(FileFilter, NamesEachKindOfFileAndOffersMixedKindsTogetherFirst) {
    struct Case {
        QStringList extensions;
        QStringList filters;
    };
    // The joint entry appears only when the extensions belong to more than one kind: four image
    // extensions give a single filter, while db and tavrin give three. Extensions keep the order
    // they came in, and one without a kind of its own, such as odt, is named by its capitals.
    const QList<Case> cases = {
        {{}, {}},
        {{QStringLiteral("pdf")}, {QStringLiteral("Archivos PDF (*.pdf)")}},
        {{QStringLiteral("xlsx"), QStringLiteral("csv")},
         {QStringLiteral("Hojas de cálculo (*.xlsx *.csv)")}},
        {{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
          QStringLiteral("bmp")},
         {QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp)")}},
        {{QStringLiteral("db"), QStringLiteral("tavrin")},
         {QStringLiteral("Archivos admitidos (*.db *.tavrin)"), QStringLiteral("Respaldos (*.db)"),
          QStringLiteral("Paquetes de mudanza (*.tavrin)")}},
        {{QStringLiteral("odt")}, {QStringLiteral("Archivos ODT (*.odt)")}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(FileFilter::namedFor(each.extensions), each.filters)
            << each.extensions.join(u',').toStdString();
}

}  // namespace
