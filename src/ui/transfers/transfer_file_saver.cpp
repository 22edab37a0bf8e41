/*
 * Writes a document's text to a path the user picks and then reveals it. save() cleans the
 * suggested name through fileNameOf(), asks for the path, completes the extension, writes
 * atomically and hands the path to the replacement revealer or the file manager.
 */
#include "ui/transfers/transfer_file_saver.h"

#include "core/atomic_file.h"
#include "core/user_error.h"
#include "platform/file_manager.h"
#include "ui/shared/inputs/file_chooser.h"

#include <QFileInfo>

namespace {

// Past this, what follows the last dot is part of the name, not its type.
constexpr qsizetype kLongestExtension = 16;

// Returns a reference to one static function, so setRevealer() assigns the same object save()
// later tests and calls.
std::function<void(const QString&)>& revealer() {
    static std::function<void(const QString&)> replacement;
    return replacement;
}

bool unfitInName(QChar c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return forbidden.contains(c) || c.category() == QChar::Other_Control;
}

// Cuts `text` to at most `length` characters without splitting a pair of
// surrogates.
QString cutTo(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // A high surrogate in last place would lose its partner, so the cut moves back by one.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

}  // namespace

QString TransferFileSaver::fileNameOf(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name)
        clean += unfitInName(c) ? QChar(u'-') : c;
    const qsizetype dot = clean.lastIndexOf(u'.');
    // The length counts the dot itself, so up to 15 characters may follow it. A dot in last place
    // starts no extension.
    const bool hasExtension =
        dot >= 0 && dot < clean.size() - 1 && clean.size() - dot <= kLongestExtension;
    const QString extension = hasExtension ? clean.mid(dot).trimmed() : QString();
    QString stem = hasExtension ? clean.left(dot) : clean;
    // A leading dot hides the file.
    stem = stem.trimmed();
    // Trimming after each dot also handles names such as ". .nota", which becomes "nota".
    while (stem.startsWith(u'.'))
        stem = stem.mid(1).trimmed();
    if (stem.isEmpty())
        stem = QStringLiteral("traslado");
    // The extension survives in full: ".json" takes 5 of the 120 characters and leaves 115 for the
    // stem.
    return cutTo(stem, kLongestName - extension.size()).trimmed() + extension;
}

bool TransferFileSaver::save(QWidget* context, const QString& text, const QString& suggestedName,
                             const QString& title) {
    const QString name = fileNameOf(suggestedName);
    const QString extension = QFileInfo(name).suffix();
    QString path = FileChooser::saveFile(
        context, title, name, extension.isEmpty() ? QStringList() : QStringList{extension});
    if (path.isEmpty())
        return false;
    // A name typed without its ending would not show when opening documents.
    if (QFileInfo(path).suffix().isEmpty() && !extension.isEmpty())
        path += u'.' + extension;
    if (!AtomicFile::write(path, text.toUtf8()))
        throw UserError(QStringLiteral("No se pudo guardar \"") + QFileInfo(path).fileName() +
                        QStringLiteral("\". Revisá que la carpeta exista y que puedas escribir "
                                       "en ella."));
    if (revealer())
        revealer()(path);
    else
        FileManager::reveal(path);
    return true;
}

void TransferFileSaver::setRevealer(std::function<void(const QString&)> replacement) {
    revealer() = std::move(replacement);
}
