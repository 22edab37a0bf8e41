/*
 * Builds ready-made dialogs for notices, short texts, menus of tiles and the paper size. The
 * functions make their content widgets, hand them to an AppDialog on the stack, connect buttons
 * and fields to closeWith(), and take the outcome from run() or answerOf(). The lambdas refer to
 * that local dialog, so they depend on the function not returning while the dialog is open.
 */
#include "ui/shared/dialogs/app_dialogs.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_option_tile.h"
#include "ui/shared/layout/app_column.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget* column(const QList<QWidget*>& children, int spacing = 10) {
    return appColumn(children, spacing);
}

void focusWhenShown(QLineEdit* field) {
    // The zero timer fires once an event loop runs, which here is the dialog's own, so focus is
    // asked for after the field has a window to be shown in. The field is also the timer's
    // context: if it is deleted first, the call is dropped.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

void infoDialog(QWidget* context, const QString& text, const QString& title) {
    AppDialog dialog(context, QStringLiteral("info_outline"), title, QString(),
                     AppDialog::messageBody(text, 13.5, 1.45), 460);
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Entendido"));
    dialog.run();
}

std::optional<QString> promptText(QWidget* context, const QString& confirmLabel,
                                  const QString& fieldLabel, const QString& subtitle,
                                  const QString& title, const QString& hint, const QString& icon,
                                  const QString& initial) {
    auto* field = new QLineEdit(initial);
    AppDialog dialog(context, icon, title, subtitle,
                     column({appInput(field, fieldLabel, {.hint = hint})}), 460);
    dialog.setAction(confirmLabel, QStringLiteral("check"),
                     [&dialog, field] { dialog.closeWith(field->text()); });
    // Return in the field gives the same answer as the button. An empty text is still an answer
    // here, unlike a dismissed dialog.
    QObject::connect(field, &QLineEdit::returnPressed, &dialog,
                     [&dialog, field] { dialog.closeWith(field->text()); });
    focusWhenShown(field);
    return answerOf<QString>(dialog);
}

std::optional<QString> askWhatsappNumber(QWidget* context) {
    auto* field = new QLineEdit;
    // This only steers the on-screen keyboard; it does not validate, so other characters can still
    // reach the text.
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    AppDialog dialog(context, QStringLiteral("chat_bubble_outline"),
                     QStringLiteral("Número de WhatsApp"),
                     QStringLiteral("Este contacto no tiene teléfono guardado."),
                     column({appInput(field, QStringLiteral("Teléfono"),
                                      {.helper = QStringLiteral("Sin el código de país"),
                                       .hint = QStringLiteral("9999-9999")})}),
                     420);
    dialog.setAccent(AppColorRole::teal);
    // The value true only marks the dialog as confirmed. The number itself is read from the field
    // after the loop has ended, while the dialog is still on the stack.
    const auto confirm = [&dialog] { dialog.closeWith(true); };
    dialog.setAction(QStringLiteral("Abrir WhatsApp"), QStringLiteral("send"), confirm);
    QObject::connect(field, &QLineEdit::returnPressed, &dialog, confirm);
    focusWhenShown(field);
    if (!dialog.run())
        return std::nullopt;
    const QString number = field->text().trimmed();
    // A confirmed field holding only spaces trims to nothing and counts as no answer, the same as
    // closing the dialog; " 9999-9999 " comes back as "9999-9999".
    return number.isEmpty() ? std::nullopt : std::optional<QString>(number);
}

std::optional<qsizetype> showAppActionTiles(QWidget* context, const QString& title,
                                            const QString& subtitle, const QString& icon,
                                            const QList<AppActionTile>& actions) {
    // Tiles are added in the order of the actions, so a tile's index is also the position of its
    // action. showAppActions relies on this when it looks up the value.
    QList<QWidget*> tiles;
    for (const AppActionTile& action : actions)
        tiles << new AppOptionTile(action.icon, action.title, action.subtitle, action.ink);
    AppDialog dialog(context, icon, title, subtitle, column(tiles), 460);
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Cerrar"));
    // The index is captured by value, since each tile must keep its own. The cast holds because
    // the list was filled with AppOptionTile objects only. Position 0 is a real answer, told apart
    // from a dismissal by the optional.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        QObject::connect(static_cast<AppOptionTile*>(tiles[i]), &QAbstractButton::clicked, &dialog,
                         [&dialog, i] { dialog.closeWith(i); });
    return answerOf<qsizetype>(dialog);
}

// Callers must test for none before reading the flag: an optional holding false, the answer for
// letter paper, still converts to true in a condition.
std::optional<bool> chooseInvoiceFormat(QWidget* context, const QString& title) {
    auto* letter =
        new AppOptionTile(QStringLiteral("description"), QStringLiteral("Carta"),
                          QStringLiteral("Hoja completa, 8.5 × 11"), AppColorRole::accent);
    auto* halfLetter = new AppOptionTile(
        QStringLiteral("article"), QStringLiteral("Media carta"),
        QStringLiteral("Media hoja: ahorra papel y es lo más usado"), AppColorRole::accent);
    AppDialog dialog(context, QStringLiteral("print"), title,
                     QStringLiteral("Elegí el tamaño del papel."), column({letter, halfLetter}),
                     440);
    dialog.setShowAction(false);
    QObject::connect(letter, &QAbstractButton::clicked, &dialog,
                     [&dialog] { dialog.closeWith(false); });
    QObject::connect(halfLetter, &QAbstractButton::clicked, &dialog,
                     [&dialog] { dialog.closeWith(true); });
    return answerOf<bool>(dialog);
}
