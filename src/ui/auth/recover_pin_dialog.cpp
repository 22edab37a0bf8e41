/*
 * Runs a PIN reset in two steps within one dialog: first a recovery code is checked, then a new
 * PIN is saved for an administrator. Both steps are built up front, and refresh shows one of them
 * and points the main button at comprobar or guardar according to verified_. Once verified_ is
 * true nothing here sets it back, and guardar does nothing before that. busy_ keeps either action
 * from starting while another is running.
 */
#include "ui/auth/recover_pin_dialog.h"

#include "auth/auth_service.h"
#include "auth/pin_recovery.h"
#include "core/installation_id.h"
#include "data/people/user_rule_exception.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_pin_field.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
const QString kRefused = QStringLiteral(
    "Ese código de desbloqueo no sirve para este equipo o ya venció. Pedile uno nuevo a Olvantec.");

// A numbered step: the number in an accent circle, the heading and an
// optional line under it, then trailing controls.
QWidget* stepHeading(const QString& number, const QString& title, const QString& line,
                     QWidget* trailing = nullptr) {
    auto* heading = new QWidget;
    auto* row = rowLayout(heading, 10);
    auto* circle = new AppLabel(number, {13, 800, Qt::white});
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(26, 26);
    // The accent is written into the style sheet as a fixed value, so the sheet is set through the
    // theme hook; the 13px radius is half the 26px side, which makes the square a circle.
    AppTheme::follow(circle, [circle] {
        circle->setStyleSheet(QStringLiteral("color: white; font-size: 13px; font-weight: 800; "
                                             "background: %1; border-radius: 13px;")
                                  .arg(AppTheme::css(AppTheme::color(AppColorRole::accent))));
    });
    row->addWidget(circle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = wrappedLabel(title, {14.5, 800});
    texts->addWidget(titleLabel);
    // The second step passes no line, and skipping the label avoids an empty row under its
    // heading.
    if (!line.isEmpty()) {
        auto* under = wrappedLabel(line, {12.5, 400, AppColorRole::muted});
        texts->addWidget(under);
    }
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
    return heading;
}

}  // namespace

RecoverPinDialog::RecoverPinDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("lock_reset"), QStringLiteral("Olvidé el PIN"), {},
                new QWidget(), kWidth) {
    setCloseLabel(QStringLiteral("Cancelar"));
    // This must come before the steps are built, since their builders read the id, the
    // administrators and chosen_. A member whose call throws keeps its default: "..." for the id,
    // an empty list for the administrators.
    guarded(this, [this] {
        installationId_ = InstallationId::get();
        admins_ = PinRecovery::admins();
    });
    // Preselects the first administrator, which is also the entry a freshly filled combo box
    // shows; with none, chosen_ stays empty and guardar refuses to save.
    if (!admins_.isEmpty())
        chosen_ = admins_.first();

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    firstStep_ = buildFirstStep();
    layout->addWidget(firstStep_);
    secondStep_ = buildSecondStep();
    layout->addWidget(secondStep_);
    // Created after both steps, so their builders must not call setError with a text: errorBox_
    // does not point to anything yet at that stage.
    errorBox_ = new AppNoticeBox(QStringLiteral("error_outline"), {}, {}, AppColorRole::danger);
    errorBox_->setObjectName(QStringLiteral("RecoverError"));
    layout->addWidget(errorBox_);
    // Hides the second step and the empty error box, and gives the dialog its first subtitle and
    // main button.
    refresh();
}

QWidget* RecoverPinDialog::buildFirstStep() {
    auto* step = new QWidget;
    auto* layout = columnLayout(step, 12);
    if (admins_.size() > 1)
        layout->addWidget(new AppNoticeBox(
            QStringLiteral("lightbulb_outline"), {},
            QStringLiteral(
                "Hay más de un administrador. Si otro puede entrar, es más rápido que él "
                "te cambie el PIN desde Usuarios, sin esperar a nadie."),
            AppColorRole::warning));

    layout->addWidget(
        stepHeading(QStringLiteral("1"), QStringLiteral("Mandale este código a Olvantec"),
                    QStringLiteral("Por WhatsApp. Es el código de esta computadora.")));
    // Dark in both themes, so the id stands out as the thing to send.
    auto* idBox = new AppBox(nullptr, {AppTheme::light().text, std::nullopt, 14});
    auto* idLayout = new QVBoxLayout(idBox);
    idLayout->setContentsMargins(16, 16, 16, 16);
    idLabel_ = new AppLabel(installationId_, {24, 800, Qt::white}, idBox);
    idLabel_->setObjectName(QStringLiteral("InstallationId"));
    idLabel_->setFont(appMonospace(24, true));
    idLabel_->setAlignment(Qt::AlignCenter);
    // Lets the id be selected and copied by hand as well as with the button below.
    idLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    idLayout->addWidget(idLabel_);
    layout->addWidget(idBox);
    auto* copy = appTextButton(QStringLiteral("Copiar el código del equipo"),
                               QStringLiteral("content_copy"));
    copy->setObjectName(QStringLiteral("CopyInstallationId"));
    connect(copy, &QPushButton::clicked, this, [this] { copyInstallationId(); });
    layout->addWidget(copy, 0, Qt::AlignHCenter);

    auto* paste = appTextButton(QStringLiteral("Pegar"), QStringLiteral("content_paste"));
    paste->setObjectName(QStringLiteral("PasteCode"));
    connect(paste, &QPushButton::clicked, this, [this] { pasteCode(); });
    layout->addWidget(stepHeading(QStringLiteral("2"),
                                  QStringLiteral("Pegá el desbloqueo que te mandan"), {}, paste));
    layout->addWidget(new AppLabel(QStringLiteral("Código de desbloqueo"), {13, 600}));
    code_ = new QPlainTextEdit;
    code_->setObjectName(QStringLiteral("RecoveryCode"));
    code_->setFont(appMonospace(12, false));
    // Tab moves on to the next control instead of putting a tab character into the code.
    code_->setTabChangesFocus(true);
    const int line = QFontMetrics(code_->font()).lineSpacing();
    // The field shows between two and three lines of text plus 24 pixels: with a line spacing of
    // 15 that is 54 to 69 pixels high.
    code_->setMinimumHeight(2 * line + 24);
    code_->setMaximumHeight(3 * line + 24);
    // Any edit withdraws the last refusal, which was about the earlier text.
    connect(code_, &QPlainTextEdit::textChanged, this, [this] { setError({}); });
    layout->addWidget(code_);
    layout->addWidget(new AppLabel(QStringLiteral("Sirve sólo para este equipo y sólo por hoy."),
                                   {10.5, 400, AppColorRole::muted}));
    return step;
}

QWidget* RecoverPinDialog::buildSecondStep() {
    auto* step = new QWidget;
    auto* layout = columnLayout(step, 12);
    // With one administrator or none there is nothing to choose, so a plain line replaces the
    // list, and adminList_ stays null; otherwise adminLine_ does. With none, the name after the
    // label is empty.
    if (admins_.size() < 2) {
        adminLine_ = new AppLabel(
            QStringLiteral("Administrador: ") + (chosen_ ? chosen_->name : QString()), {14, 700});
        adminLine_->setObjectName(QStringLiteral("RecoverAdminLine"));
        layout->addWidget(adminLine_);
    } else {
        adminList_ = new QComboBox;
        adminList_->setObjectName(QStringLiteral("RecoverAdminList"));
        for (const AppUser& admin : std::as_const(admins_))
            adminList_->addItem(admin.name + QStringLiteral("  (") + admin.username +
                                QLatin1Char(')'));
        // Connected after the items are added, so the filling itself does not reach this handler;
        // chosen_ already holds the first one. List rows and admins_ share the same order, so the
        // index serves both, and the range check drops the -1 of an empty selection.
        connect(adminList_, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0 && index < admins_.size())
                chosen_ = admins_.at(index);
        });
        layout->addWidget(appComboInput(adminList_, QStringLiteral("¿A cuál administrador?")));
    }
    pin_ = new AppPinField;
    pin_->setObjectName(QStringLiteral("RecoverNewPin"));
    layout->addWidget(appInput(pin_, QStringLiteral("PIN nuevo"),
                               {.helper = QStringLiteral("Al menos 4 números.")}));
    repeat_ = new AppPinField;
    repeat_->setObjectName(QStringLiteral("RecoverRepeatPin"));
    layout->addWidget(appInput(repeat_, QStringLiteral("Repetilo")));
    // Enter in the repeat field saves just like the main button, and guardar makes its own checks
    // for both routes.
    connect(repeat_, &QLineEdit::returnPressed, this, [this] { guardar(); });
    return step;
}

void RecoverPinDialog::copyInstallationId() {
    QGuiApplication::clipboard()->setText(installationId_);
    AppToast::success(this, QStringLiteral("Código del equipo copiado"));
}

void RecoverPinDialog::pasteCode() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // An empty clipboard, or one with only blanks, leaves the code already typed as it is.
    if (text.isEmpty())
        return;
    code_->setPlainText(text);
    setError({});
}

// Checks the code through PinRecovery::verify and, if it is accepted, moves the dialog to the
// second step by way of refresh.
void RecoverPinDialog::comprobar() {
    if (busy_ || verified_)
        return;
    // While AuthService reports a waiting time, its text is shown and the code does not reach
    // PinRecovery::verify.
    if (const std::optional<QString> wait = AuthService::instance().textoDeEspera()) {
        setError(*wait);
        return;
    }
    busy_ = true;
    setError({});
    guarded(this, [this] { verified_ = PinRecovery::verify(code_->toPlainText()); });
    busy_ = false;
    if (!verified_)
        setError(kRefused);
    refresh();
    // Focus moves after refresh, when the step that holds the PIN field has been made visible.
    if (verified_)
        pin_->setFocus(Qt::OtherFocusReason);
}

// Validates in order the length, the repetition and the administrator, stopping at the first
// failure with its message, and only then saves. A successful save closes the dialog; a failed one
// leaves it open with the fields untouched for another try.
void RecoverPinDialog::guardar() {
    if (busy_ || !verified_)
        return;
    // Both fields are trimmed before use, so "123 " counts as three characters and falls short of
    // the minimum of four.
    const QString pin = pin_->text().trimmed();
    if (pin.size() < kMinPinDigits) {
        setError(QStringLiteral("El PIN tiene que ser de al menos 4 números."));
        return;
    }
    if (repeat_->text().trimmed() != pin) {
        setError(QStringLiteral("Los dos PIN no coinciden."));
        return;
    }
    // The PIN is saved by id, so an administrator without one is refused before the dereference in
    // the call below.
    if (!chosen_ || !chosen_->id) {
        setError(QStringLiteral("No hay un administrador al cual cambiarle el PIN."));
        return;
    }
    busy_ = true;
    // Takes the handler off the main button while busy_ is set.
    refresh();
    QString refusal;
    const bool done = guarded(this, [&] {
        // A broken user rule is caught here, inside the guarded call, so its own message can go in
        // the error box. Such a refusal does not count as a failure of the guarded call, which is
        // why saved needs both done and an empty refusal.
        try {
            PinRecovery::setPin(*chosen_->id, pin);
        } catch (const UserRuleException& error) {
            refusal = error.message();
        }
    });
    const bool saved = done && refusal.isEmpty();
    if (!refusal.isEmpty())
        setError(refusal);
    // Cleared before refresh, which would otherwise leave the main button without its handler.
    busy_ = false;
    if (saved)
        closeWith(true);
    else
        refresh();
}

void RecoverPinDialog::setError(const QString& error) {
    // Repeating the same text does nothing, so clearing on each keystroke costs little when no
    // error is showing.
    if (error == error_)
        return;
    error_ = error;
    errorBox_->setText(error);
    errorBox_->setVisible(!error.isEmpty());
}

// Brings the visible step, error box, subtitle and main button in line with verified_, error_ and
// busy_; call it after changing verified_ or busy_.
void RecoverPinDialog::refresh() {
    firstStep_->setVisible(!verified_);
    secondStep_->setVisible(verified_);
    errorBox_->setVisible(!error_.isEmpty());
    if (verified_) {
        setSubtitle(QStringLiteral("Listo. Poné el PIN nuevo del administrador."));
        // An empty function stands in for the action while busy_ is set.
        setAction(
            QStringLiteral("Guardar el PIN nuevo"), QStringLiteral("check"),
            busy_ ? std::function<void()>() : [this] { guardar(); });
    } else {
        setSubtitle(QStringLiteral("Olvantec te manda un código de desbloqueo para este equipo."));
        setAction(
            QStringLiteral("Comprobar el código"), QStringLiteral("vpn_key"),
            busy_ ? std::function<void()>() : [this] { comprobar(); });
    }
}

bool showRecoverPin(QWidget* context) {
    RecoverPinDialog dialog(context);
    // Only the presence of a result counts, and the dialog's single closeWith call comes after a
    // successful save.
    return dialog.run().has_value();
}
