/*
 * Lets the user write a problem report or a suggestion and send it to support. What the dialog
 * shows is drawn by refresh() from reportKind_, sending_ and the attach box, so a change to one of
 * them is followed by a call to it. send() checks the text, queues the report, then sends the
 * queued copy in the background. The result comes back to onSent(), which either takes the report
 * off the queue and closes, or hands over to offerChat() for another way of delivering it.
 */
#include "ui/support/report_dialog.h"

#include "support/report_queue.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kChatWidth = 460;
// Upper limit of the preview in pixels: a picture 700 high is scaled down to 150, one 120 high is
// shown at its own size.
constexpr int kPreviewHeight = 150;

bool isProblem(ReportKind kind) {
    return kind == ReportKind::problem;
}

QString titleFor(ReportKind kind) {
    return isProblem(kind) ? QStringLiteral("Reportar un problema")
                           : QStringLiteral("Mandar una sugerencia");
}

QString iconFor(ReportKind kind) {
    return isProblem(kind) ? QStringLiteral("bug_report") : QStringLiteral("lightbulb");
}

QString hintFor(ReportKind kind) {
    return isProblem(kind) ? QStringLiteral(
                                 "¿Qué estabas haciendo y qué pasó? Si salió un "
                                 "mensaje, copiá lo que decía.")
                           : QStringLiteral(
                                 "¿Qué te gustaría que hiciera Tavrin? Contanos para "
                                 "qué lo necesitás, no sólo qué botón querés.");
}

}  // namespace

// refresh() comes near the end because it reads kind_, text_ and the action button, which must
// exist by then. The screenshot card is built only when the details bring a picture, so
// screenshotCard_, attach_ and preview_ can stay null for the dialog's whole life.
ReportDialog::ReportDialog(QWidget* context, const Details& details)
    : AppDialog(context, iconFor(details.kind), titleFor(details.kind),
                QStringLiteral("Llega directo a quienes hacemos Tavrin."), new QWidget, kWidth),
      details_(details),
      reportKind_(details.kind) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    // The kinds travel through the control as plain ints and are cast back to ReportKind in the
    // callback.
    kind_ = new AppSegmented({{QStringLiteral("Algo no funciona"), int(ReportKind::problem)},
                              {QStringLiteral("Tengo una idea"), int(ReportKind::suggestion)}},
                             int(reportKind_),
                             [this](const QVariant& value) { setKind(ReportKind(value.toInt())); });
    layout->addWidget(kind_, 0, Qt::AlignLeft);

    text_ = new AppTextArea(QStringLiteral("Contanos *"), 4, 7);
    text_->field()->setObjectName(QStringLiteral("ReportText"));
    // Tab moves on to the contact field instead of putting a tab character into the text.
    text_->field()->setTabChangesFocus(true);
    layout->addWidget(text_);

    // Prefilled with the business's phone but editable: send() takes the text of this field, not
    // details_.phone.
    contact_ = new QLineEdit(details_.phone);
    contact_->setObjectName(QStringLiteral("ReportContact"));
    contact_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    layout->addWidget(appInput(contact_, QStringLiteral("Teléfono para responderte"),
                               {.hint = QStringLiteral("Por si necesitamos preguntarte algo")}));

    // The test is on the picture alone, not on the kind. Going from problem to suggestion and back
    // then only hides and shows the card.
    if (details_.screenshot)
        layout->addWidget(buildScreenshotCard());

    layout->addWidget(new AppNoticeBox(
        QStringLiteral("wifi"), {},
        QStringLiteral("Esto es de lo poco que necesita internet. Si ahora no hay, el reporte "
                       "queda guardado y se manda solo cuando vuelva, o te ofrecemos mandarlo por "
                       "WhatsApp."),
        AppColorRole::teal));

    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Enviar"), QStringLiteral("send"), [this] { send(); });
    refresh();
    // Focus waits for the event loop, since the dialog is not on screen yet while it is being
    // constructed. The field is also the timer's context, so the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, text_->field(), [field = text_->field()] { field->setFocus(); });
}

QWidget* ReportDialog::buildScreenshotCard() {
    screenshotCard_ = new AppBox;
    screenshotCard_->setObjectName(QStringLiteral("ScreenshotCard"));
    auto* layout = columnLayout(screenshotCard_, 8, QMargins(14, 12, 14, 14));
    attach_ = new QCheckBox(QStringLiteral("Adjuntar una foto de la pantalla"));
    // Ticked before the signal is connected: refresh() would otherwise run while screenshotCard_
    // is set but preview_ is still null.
    attach_->setChecked(true);
    connect(attach_, &QCheckBox::toggled, this, [this] { refresh(); });
    layout->addWidget(attach_);
    auto* note = everyLineLabel(
        QStringLiteral("Es lo que estabas viendo. Revisá que no haya nada que no quieras mandar: "
                       "pueden salir precios, nombres de clientes o los totales del día."),
        {12, 400, AppColorRole::muted});
    layout->addWidget(note);
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("ScreenshotPreview"));
    QPixmap picture;
    picture.loadFromData(*details_.screenshot, "PNG");
    // Bytes that do not decode leave the pixmap null; scaling is then skipped and the preview
    // stays blank.
    if (!picture.isNull() && picture.height() > kPreviewHeight)
        picture = picture.scaledToHeight(kPreviewHeight, Qt::SmoothTransformation);
    preview_->setPixmap(picture);
    layout->addWidget(preview_, 0, Qt::AlignLeft | Qt::AlignTop);
    return screenshotCard_;
}

QPlainTextEdit* ReportDialog::textField() const {
    return text_->field();
}

// A suggestion carries no picture, even if the box was ticked before the kind was switched.
bool ReportDialog::offersScreenshot() const {
    return isProblem(reportKind_) && details_.screenshot.has_value();
}

void ReportDialog::setKind(ReportKind kind) {
    reportKind_ = kind;
    refresh();
}

void ReportDialog::refresh() {
    // setKind() is public, so the kind can change without a click on the control; this brings the
    // control into line.
    kind_->setCurrent(int(reportKind_));
    text_->field()->setPlaceholderText(hintFor(reportKind_));
    // attach_ and preview_ are created together with the card, so this one test covers all three
    // pointers.
    if (screenshotCard_) {
        // Hiding the card does not touch the tick, so the user's choice is still there when the
        // kind goes back to a problem.
        screenshotCard_->setVisible(offersScreenshot());
        preview_->setVisible(attach_->isChecked());
    }
    actionButton()->setText(sending_ ? QStringLiteral("Enviando...") : QStringLiteral("Enviar"));
    actionButton()->setEnabled(!sending_);
    setTitle(titleFor(reportKind_));
    setIcon(iconFor(reportKind_));
}

void ReportDialog::send() {
    // A second press during a send must not queue the same report twice.
    if (sending_)
        return;
    const QString text = text_->field()->toPlainText().trimmed();
    // Spaces around the text do not count: "  no anda  " is trimmed to 7 characters and refused,
    // as the minimum is 10.
    if (text.size() < kMinLength) {
        AppToast::warning(this, QStringLiteral("Contanos un poco más: con una o dos frases no "
                                               "podemos reproducir el problema."));
        return;
    }
    ReportService::NewReport draft;
    // The order of the two tests matters: attach_ may be null, but not when offersScreenshot() is
    // true, because the constructor built the card from the same picture.
    if (offersScreenshot() && attach_->isChecked())
        draft.screenshot = details_.screenshot;
    draft.contact = contact_->text();
    draft.company = details_.company;
    draft.machine = details_.machine;
    draft.screen = details_.screen;
    draft.businessKind = details_.businessKind;
    draft.text = text;
    draft.kind = reportKind_;
    std::optional<SupportReport> report;
    // If queueing fails, nothing is sent and sending_ is still false, so the text stays and the
    // button can be pressed again.
    if (!guarded(this, [&] { report = ReportService::queue(draft); }))
        return;
    sending_ = true;
    refresh();
    // Both lambdas keep their own copy, since they run after this function has returned.
    const SupportReport queued = *report;
    runInBackground<ReportService::SendResult>(
        this, [queued] { return ReportService::send(queued); },
        [this, queued](const ReportService::SendResult& outcome) { onSent(queued, outcome); });
}

void ReportDialog::onSent(const SupportReport& report, const ReportService::SendResult& outcome) {
    if (!isVisible())
        return;
    if (outcome.ok) {
        // The result is not looked at: a failure to take the report off the queue does not keep
        // the dialog from closing.
        guarded(this, [&report] { ReportQueue::remove(report.id); });
        // Read before closing, because the toast has to appear on the window that remains, not on
        // this dialog.
        QWidget* host = parentWidget();
        closeWith(true);
        AppToast::success(host, isProblem(report.kind)
                                    ? QStringLiteral("Reporte enviado. Gracias: así se arreglan "
                                                     "las cosas.")
                                    : QStringLiteral("Sugerencia enviada. Gracias por tomarte el "
                                                     "tiempo."));
        return;
    }
    // Reset before the offer, so that a user who turns the chat down comes back to a dialog with a
    // working button.
    sending_ = false;
    refresh();
    offerChat(report, outcome.noInternet);
}

// Declining the offer, or a chat that cannot be opened, leaves the report dialog open with its
// text. Only a chat that did open closes it, with the same true as a normal send.
void ReportDialog::offerChat(const SupportReport& report, bool noInternet) {
    const QString body =
        report.hasScreenshot
            ? QStringLiteral(
                  "Si lo mandás por WhatsApp, se abre el chat con el texto ya escrito. "
                  "La captura hay que arrastrarla al chat a mano: WhatsApp no deja "
                  "adjuntarla desde un enlace.")
            : QStringLiteral("Se abre el chat de soporte con el texto ya escrito.");
    AppDialog offer(
        this, QStringLiteral("wifi_off"),
        noInternet ? QStringLiteral("No hay internet ahora") : QStringLiteral("No se pudo enviar"),
        QStringLiteral("Tu reporte quedó guardado y se va a mandar solo cuando vuelva "
                       "la conexión. No perdiste nada de lo que escribiste."),
        AppDialog::messageBody(body, 13.5, 1.45), kChatWidth);
    offer.setCloseLabel(QStringLiteral("Dejarlo en espera"));
    offer.setAction(QStringLiteral("Mandarlo por WhatsApp"), QStringLiteral("chat"),
                    [&offer] { offer.closeWith(true); });
    // The offer runs its own event loop, and this dialog may have been closed in the meantime;
    // nothing more is shown then.
    if (!offer.run() || !isVisible())
        return;
    if (!ReportService::sendByWhatsApp(report)) {
        AppToast::warning(this, QStringLiteral("No se pudo abrir WhatsApp en este equipo. El "
                                               "reporte queda en espera igual."));
        return;
    }
    // The picture does not travel with the chat text, so the user is given the path of the stored
    // file before the dialog closes.
    if (report.hasScreenshot)
        infoDialog(this,
                   QStringLiteral("El chat ya está abierto con el texto. La captura está guardada "
                                  "acá, para que la arrastres al chat:\n\n") +
                       ReportQueue::screenshotPath(report.id),
                   QStringLiteral("Falta la captura"));
    closeWith(true);
}
