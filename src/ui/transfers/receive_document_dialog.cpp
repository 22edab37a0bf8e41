/*
 * Gets the text of a transfer document from a file or from a paste and hands it back as the
 * dialog's answer. Both ways end in closeWith(), browse() after readFile() accepts the file and
 * usePasted() with the field's content, and ask() returns that text to the caller. Nothing here
 * interprets the document: the checks only establish that a file is readable text of an acceptable
 * size. A file that fails them leaves the dialog open with the reason under the button.
 */
#include "ui/transfers/receive_document_dialog.h"

#include "data/stock/transfer_document.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/text/app_label.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
constexpr int kPasteLines = 5;

// Keeps only the file name, so messages stay short and leave out the folder.
QString quoted(const QString& path) {
    return QStringLiteral("\"") + QFileInfo(path).fileName() + QStringLiteral("\"");
}

}  // namespace

ReceiveDocumentDialog::ReceiveDocumentDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("file_open"), QStringLiteral("Recibir un traslado"),
                QStringLiteral("Abrí el archivo que te mandó la otra sucursal, o pegá acá el "
                               "mensaje de WhatsApp tal cual te llegó."),
                new QWidget, kWidth) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    browse_ = new AppPrimaryButton(QStringLiteral("folder_open"),
                                   QStringLiteral("Buscar el archivo"), [this] { browse(); });
    layout->addWidget(browse_);
    fileError_ = new AppLabel({}, {12.5, 500, AppColorRole::danger});
    fileError_->setObjectName(QStringLiteral("fileError"));
    fileError_->setWordWrap(true);
    fileError_->hide();
    layout->addWidget(fileError_);
    layout->addSpacing(4);
    layout->addWidget(new AppLabel(QStringLiteral("…o pegá acá el contenido que te mandaron"),
                                   {12.5, 500, AppColorRole::muted}));
    auto* area =
        new AppTextArea(QStringLiteral("Contenido del traslado"), kPasteLines, kPasteLines);
    paste_ = area->field();
    paste_->setObjectName(QStringLiteral("pastedDocument"));
    paste_->setFont(appMonospace(12));
    layout->addWidget(area);

    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Usar lo pegado"), QStringLiteral("check"), [this] { usePasted(); });
}

std::optional<QString> ReceiveDocumentDialog::ask(QWidget* context) {
    ReceiveDocumentDialog dialog(context);
    return answerOf<QString>(dialog);
}

// Asks isHidden() and not isVisible(), because a label that was never hidden by itself still
// counts as not visible while its dialog is not on screen.
QString ReceiveDocumentDialog::fileError() const {
    return fileError_->isHidden() ? QString() : fileError_->fullText();
}

// Exactly one side of the result is filled: the text, or a sentence to show. The checks run from
// cheapest to most detailed, and each failure returns at once.
ReceiveDocumentDialog::FileText ReceiveDocumentDialog::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("No se pudo abrir ") + quoted(path) +
                    QStringLiteral(". Revisá que el archivo siga ahí y que puedas leerlo.")};
    // One byte past the limit tells a file too big from one just at it, even
    // where the size is not known beforehand.
    const QByteArray bytes = file.read(TransferDocument::kMaxBytes + 1);
    // The sentence spells the limit out, so a change to kMaxBytes has to be made in the text too.
    if (bytes.size() > TransferDocument::kMaxBytes)
        return {{},
                quoted(path) + QStringLiteral(" pesa más de 8 MB: no es un traslado de Tavrin.")};
    // Comes before the check for empty text: a read that fails can yield no bytes, and would
    // otherwise be reported as an empty file.
    if (file.error() != QFileDevice::NoError)
        return {{},
                QStringLiteral("No se pudo leer ") + quoted(path) +
                    QStringLiteral(". Revisá que el archivo siga ahí y que puedas leerlo.")};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // A zero character is valid UTF-8, so binary data could decode without error; the second test
    // catches it.
    if (utf8.hasError() || text.contains(QChar(0)))
        return {{}, quoted(path) + QStringLiteral(" no es texto: no es un traslado de Tavrin.")};
    if (text.trimmed().isEmpty())
        return {{}, quoted(path) + QStringLiteral(" está vacío.")};
    // The text is returned as it was read; trimming served only to test for emptiness.
    return {text, {}};
}

void ReceiveDocumentDialog::browse() {
    const QString path = FileChooser::openFile(
        this, QStringLiteral("Recibir un traslado"),
        {QStringLiteral("tavrinenvio"), QStringLiteral("tavrinacuse"), QStringLiteral("json")});
    // An empty path means the chooser was cancelled, which keeps any earlier error on show. The
    // dialog may also have been closed while the chooser was open, and then there is no one to
    // answer.
    if (path.isEmpty() || !isVisible())
        return;
    const FileText read = readFile(path);
    // Set after every read, so a good file clears the message left by a bad one.
    fileError_->setText(read.error);
    fileError_->setVisible(!read.error.isEmpty());
    if (read.error.isEmpty())
        closeWith(read.text);
}

// Blank content does nothing and leaves the dialog open. Otherwise the spaces and line breaks
// around a copied message are dropped before it is returned.
void ReceiveDocumentDialog::usePasted() {
    const QString text = paste_->toPlainText().trimmed();
    if (!text.isEmpty())
        closeWith(text);
}
