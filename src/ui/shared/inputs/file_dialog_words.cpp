/*
 * Answers Qt's translation lookups for the file dialog from one hash of Spanish texts. install()
 * puts a single translator on the application, and from then on Qt calls translate() with a
 * context and a source text. The two are joined into a key and looked up in words(), which is
 * filled on first use from the dialog, file list and button tables. A source text has to match
 * Qt's own exactly, ampersands, spaces and line breaks included, or the lookup finds nothing.
 */
#include "ui/shared/inputs/file_dialog_words.h"

#include <QCoreApplication>
#include <QHash>

namespace {

using Words = QHash<QByteArray, QString>;

// The separator keeps the two parts apart: without it, "AB" with "C" and "A" with "BC" would make
// the same key. The context is in the key because the same source, such as "Open", is asked for by
// both QFileDialog and QPlatformTheme.
QByteArray keyOf(const char* context, const char* sourceText) {
    return QByteArray(context) + '\x04' + QByteArray(sourceText);
}

// The names of files, folders and drives, which the dialog and the icon
// provider each ask for.
void addKinds(Words& words, const char* context) {
    words.insert(keyOf(context, "Drive"), QStringLiteral("Unidad"));
    words.insert(keyOf(context, "Folder"), QStringLiteral("Carpeta"));
    words.insert(keyOf(context, "File Folder"), QStringLiteral("Carpeta"));
    words.insert(keyOf(context, "File"), QStringLiteral("Archivo"));
    // The %1 has to stay in the answer, because Qt puts the file's suffix in its place: "txt File"
    // becomes "Archivo txt".
    words.insert(keyOf(context, "%1 File"), QStringLiteral("Archivo %1"));
    words.insert(keyOf(context, "Alias"), QStringLiteral("Alias"));
    words.insert(keyOf(context, "Shortcut"), QStringLiteral("Acceso directo"));
    words.insert(keyOf(context, "Unknown"), QStringLiteral("Desconocido"));
}

void addDialog(Words& words) {
    const char* dialog = "QFileDialog";
    const auto add = [&](const char* source, const QString& text) {
        words.insert(keyOf(dialog, source), text);
    };
    add("Look in:", QStringLiteral("Buscar en:"));
    // The ampersand marks the letter that works with Alt. It may sit on another letter in Spanish,
    // but two labels shown together should not share one.
    add("File &name:", QStringLiteral("&Nombre del archivo:"));
    add("Files of type:", QStringLiteral("Tipo de archivo:"));
    add("Directory:", QStringLiteral("Carpeta:"));
    add("&Save", QStringLiteral("&Guardar"));
    add("&Open", QStringLiteral("&Abrir"));
    add("&Choose", QStringLiteral("&Elegir"));
    // Texts with and without an ampersand are separate keys, so "&Open" above does not answer for
    // "Open".
    add("Save As", QStringLiteral("Guardar como"));
    add("Open", QStringLiteral("Abrir"));
    add("Find Directory", QStringLiteral("Elegir carpeta"));
    add("Back", QStringLiteral("Atrás"));
    add("Forward", QStringLiteral("Adelante"));
    add("Parent Directory", QStringLiteral("Carpeta de arriba"));
    add("Create New Folder", QStringLiteral("Nueva carpeta"));
    add("List View", QStringLiteral("Vista de lista"));
    add("Detail View", QStringLiteral("Vista de detalles"));
    add("Go back", QStringLiteral("Volver a la carpeta anterior"));
    add("Go forward", QStringLiteral("Ir a la carpeta siguiente"));
    add("Go to the parent directory", QStringLiteral("Subir a la carpeta de arriba"));
    add("Create a New Folder", QStringLiteral("Crear una carpeta nueva"));
    add("Change to list view mode", QStringLiteral("Ver como lista"));
    add("Change to detail view mode", QStringLiteral("Ver con detalles"));
    add("&Rename", QStringLiteral("Cambiar el &nombre"));
    add("&Delete", QStringLiteral("&Borrar"));
    add("Delete", QStringLiteral("Borrar"));
    add("Show &hidden files", QStringLiteral("Mostrar los archivos &ocultos"));
    add("&New Folder", QStringLiteral("&Nueva carpeta"));
    add("New Folder", QStringLiteral("Nueva carpeta"));
    // This source and the next differ only in the capital F. Matching is exact, so both are
    // listed.
    add("All Files (*)", QStringLiteral("Todos los archivos (*)"));
    add("All files (*)", QStringLiteral("Todos los archivos (*)"));
    add("Directories", QStringLiteral("Carpetas"));
    add("Files", QStringLiteral("Archivos"));
    add("Sidebar", QStringLiteral("Lugares"));
    add("List of places and bookmarks", QStringLiteral("Lugares y carpetas guardadas"));
    // The space at the end is part of the source text; without it in the key the lookup would
    // miss.
    add("Show ", QStringLiteral("Mostrar "));
    add("Remove", QStringLiteral("Quitar"));
    add("Recent Places", QStringLiteral("Lugares recientes"));
    add("My Computer", QStringLiteral("Mi computadora"));
    // The line breaks in the source belong to the key. The two halves of the answer are adjacent
    // literals, which the compiler joins into one text.
    add("%1\nDirectory not found.\nPlease verify the correct directory name was given.",
        QStringLiteral("%1\nNo encontramos esa carpeta.\n"
                       "Revisá que el nombre de la carpeta esté bien escrito."));
    add("%1\nFile not found.\nPlease verify the correct file name was given.",
        QStringLiteral("%1\nNo encontramos ese archivo.\n"
                       "Revisá que el nombre del archivo esté bien escrito."));
    // Only the key has to keep Qt's line break; the answer is free to run on one line.
    add("%1 already exists.\nDo you want to replace it?",
        QStringLiteral("%1 ya existe, ¿querés reemplazarlo?"));
    add("'%1' is write protected.\nDo you want to delete it anyway?",
        QStringLiteral("«%1» está protegido contra cambios.\n¿Querés borrarlo de todos modos?"));
    add("Are you sure you want to delete '%1'?", QStringLiteral("¿Seguro que querés borrar «%1»?"));
    add("Could not delete directory.", QStringLiteral("No se pudo borrar la carpeta."));
    // The same kinds are entered here under the dialog's context and in addFileList under the icon
    // provider's, as a key answers for one context alone.
    addKinds(words, dialog);
}

void addFileList(Words& words) {
    const char* model = "QFileSystemModel";
    words.insert(keyOf(model, "Name"), QStringLiteral("Nombre"));
    words.insert(keyOf(model, "Size"), QStringLiteral("Tamaño"));
    words.insert(keyOf(model, "Type"), QStringLiteral("Tipo"));
    // Qt calls this column "Kind" on macOS and "Type" elsewhere, and both read the same here.
    words.insert(keyOf(model, "Kind"), QStringLiteral("Tipo"));
    words.insert(keyOf(model, "Date Modified"), QStringLiteral("Fecha de modificación"));
    words.insert(keyOf(model, "Computer"), QStringLiteral("Computadora"));
    words.insert(keyOf(model, "My Computer"), QStringLiteral("Mi computadora"));
    addKinds(words, "QAbstractFileIconProvider");
}

// The standard buttons of the dialog and of its questions, so that they read
// the same when the toolkit's own translation is missing.
void addButtons(Words& words) {
    // This context is not the dialog's own: once installed, these words also answer for the same
    // standard buttons in the rest of the program.
    const char* theme = "QPlatformTheme";
    words.insert(keyOf(theme, "Cancel"), QStringLiteral("Cancelar"));
    words.insert(keyOf(theme, "Save"), QStringLiteral("Guardar"));
    words.insert(keyOf(theme, "Open"), QStringLiteral("Abrir"));
    words.insert(keyOf(theme, "OK"), QStringLiteral("Aceptar"));
    words.insert(keyOf(theme, "&Yes"), QStringLiteral("&Sí"));
    // Spelled the same in both languages, yet listed so that the lookup is answered here and not
    // by another translation.
    words.insert(keyOf(theme, "&No"), QStringLiteral("&No"));
}

// Built once, at the first lookup, and only read afterwards. A key inserted twice would keep the
// later text.
const Words& words() {
    static const Words all = [] {
        Words built;
        addDialog(built);
        addFileList(built);
        addButtons(built);
        return built;
    }();
    return all;
}

}  // namespace

// The application object is the parent and deletes the translator with itself, so it has to exist
// before install() is first called.
FileDialogWords::FileDialogWords() : QTranslator(QCoreApplication::instance()) {}

void FileDialogWords::install() {
    static FileDialogWords* installed = nullptr;
    // FileChooser calls this before each dialog it opens, so later calls must do nothing, or the
    // same words would be added again.
    if (installed)
        return;
    installed = new FileDialogWords();
    QCoreApplication::installTranslator(installed);
}

QString FileDialogWords::translate(const char* context, const char* sourceText,
                                   const char* /*disambiguation*/, int /*n*/) const {
    if (!context || !sourceText)
        return {};
    // An unknown key gives a null string, which tells Qt to ask the next translator. An empty text
    // that is not null would count as an answer and leave the label blank.
    return words().value(keyOf(context, sourceText));
}
