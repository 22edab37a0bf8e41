/*
 * Edits the invoicing data: two number ranges built by the same code, a legend, and a warning
 * shown when IsvWarnings asks for it. Text fields are bound to the card's draft, so a change of
 * their text, typed or set by code, lands in the draft and is announced. On top of that, the next
 * number can follow the start of its range, and the limit date is written through a calendar. The
 * handlers keep references into the draft, which stays in place for the card's whole life.
 */
#include "ui/config/sar_card.h"

#include "ui/config/isv_warnings.h"
#include "ui/config/limit_date_picker.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_fields_row.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

SarCard::SarCard(const SettingsDraft& d)
    : SwitchedSettingsCard(
          d, QStringLiteral("receipt_long"), QStringLiteral("Facturación SAR (CAI)"),
          QStringLiteral("Activa la facturación con CAI si tu negocio la usa."),
          &SettingsDraft::sarEnabled,
          settingsInfoBox(
              QStringLiteral("receipt"),
              QStringLiteral("La facturación SAR está desactivada. Tus ventas imprimen un recibo "
                             "normal (sin CAI). Activala solo si el SAR te autorizó a emitir "
                             "facturas."))),
      sinIsv_(settingsInfoBox(QStringLiteral("warning_amber"), IsvWarnings::avisoSinIsv(),
                              AppColorRole::warning)) {
    QVBoxLayout* column = whileOn();
    column->addWidget(sinIsv_);
    column->addWidget(settingsInfoBox(
        QStringLiteral("info_outline"),
        QStringLiteral("Es importante copiar exactamente el código de autorización (CAI), sin "
                       "espacios adicionales ni caracteres extra.")));
    column->addWidget(rangeBlock(QStringLiteral("Facturas"),
                                 QStringLiteral("El CAI y el rango que el SAR te autorizó para "
                                                "facturar."),
                                 draft().invoice));
    column->addWidget(new AppDivider);
    column->addWidget(rangeBlock(
        QStringLiteral("Notas de crédito"),
        QStringLiteral("El SAR autoriza un CAI y un correlativo APARTE para las notas de crédito. "
                       "Si lo dejás vacío, las devoluciones se registran igual pero sin documento "
                       "fiscal."),
        draft().creditNote));
    column->addWidget(new AppDivider);
    column->addWidget(field(draft().legend, QStringLiteral("Leyenda obligatoria del recibo")));
    fill();
}

// Called once for invoices and once for credit notes. The range must be a part of this card's own
// draft, since the fields and handlers made here go on writing to it after the method returns.
QWidget* SarCard::rangeBlock(const QString& title, const QString& explanation, RangeDraft& range) {
    auto* block = new QWidget;
    auto* column = columnLayout(block, 10);
    column->addWidget(new AppLabel(title, {14.5, 700}));
    auto* note = wrappedLabel(explanation, {12.5, 400, AppColorRole::muted});
    column->addWidget(note);
    column->addWidget(field(range.cai, QStringLiteral("CAI (Clave de Autorización)")));
    column->addWidget(
        new AppFieldsRow({field(range.establishment, QStringLiteral("Establecimiento")),
                          field(range.point, QStringLiteral("Punto de emisión")),
                          field(range.docType, QStringLiteral("Tipo doc."))}));
    AppInput* next = field(range.nextNumber, QStringLiteral("Correlativo siguiente"));
    AppInput* from = field(range.rangeFrom, QStringLiteral("Rango inicial"));
    followRangeStart(from->field(), next->field(), range);
    // textEdited fires for the user's typing but not for setText, so filling the field after a
    // load does not mark the number as edited.
    connect(next->field(), &QLineEdit::textEdited, this, [this, &range] {
        range.nextEdited = true;
        announceEdit();
    });
    column->addWidget(
        new AppFieldsRow({from, field(range.rangeTo, QStringLiteral("Rango final")), next}));
    column->addWidget(limitDateField(range));
    return block;
}

// Example: with the next number empty, typing "1" and then "12" as the start gives "1" and then
// "12", because the held text still equals the last prefill. If the user types "15" as the next
// number, the prefill is forgotten and a start of "123" leaves the "15" alone. Emptying the next
// number makes it follow again. The prefill is shared because both handlers outlive this call.
void SarCard::followRangeStart(QLineEdit* from, QLineEdit* next, RangeDraft& range) {
    // What the next number took from the range's start; typed over, it is the user's.
    auto prefilled = std::make_shared<QString>();
    connect(from, &QLineEdit::textEdited, this, [next, &range, prefilled](const QString& typed) {
        const QString held = next->text().trimmed();
        if (!held.isEmpty() && held != *prefilled)
            return;
        *prefilled = typed.trimmed();
        // Set before setText, whose textChanged announces the draft; the other way round, the
        // announced copy would lack the flag. setText does not fire textEdited, so the prefill
        // survives it.
        range.nextEdited = true;
        next->setText(*prefilled);
    });
    connect(next, &QLineEdit::textEdited, this, [prefilled] { prefilled->clear(); });
}

QWidget* SarCard::limitDateField(RangeDraft& range) {
    // Bound like the others so that a load fills it; only the picker writes it.
    AppInput* input = field(range.limitDate, QStringLiteral("Fecha límite de emisión"),
                            {.hint = QStringLiteral("AAAA-MM-DD")});
    QLineEdit* edit = input->field();
    // Read-only stops typing, not setText, so the picker and a load can still fill the field.
    edit->setReadOnly(true);
    edit->installEventFilter(this);
    limitFields_.insert(edit, &range);
    auto* row = new QWidget;
    auto* line = rowLayout(row, 8);
    line->addWidget(input, 1);
    line->addWidget(
        new AppRowAction(QStringLiteral("calendar_month"), QStringLiteral("Elegir fecha"),
                         AppColorRole::accent, [this, edit] { pickLimitFor(edit); }),
        0, Qt::AlignBottom);
    return row;
}

// The field must be one registered by limitDateField, as the range found for it is used unchecked.
// Closing the picker without a day leaves the old date. Otherwise setText fires the field's
// binding, which stores the date as in 2030-01-31 and announces it.
void SarCard::pickLimitFor(QLineEdit* edit) {
    const RangeDraft* range = limitFields_.value(edit);
    if (const std::optional<QDate> day = pickLimitDate(this, limitPickerStart(range->limitDate)))
        edit->setText(day->toString(Qt::ISODate));
}

bool SarCard::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // A click on the date field opens the calendar too. The call is queued so that the field
    // finishes handling the release before a dialog opens; the event itself still goes on to the
    // field.
    if (edit && event->type() == QEvent::MouseButtonRelease && limitFields_.contains(edit))
        QMetaObject::invokeMethod(
            this, [this, edit] { pickLimitFor(edit); }, Qt::QueuedConnection);
    return SettingsCard::eventFilter(watched, event);
}

// Another card's change can alter whether the warning applies. The page must call setDraft first,
// because the check reads this card's copy.
void SarCard::draftChanged() {
    showSetting();
}

void SarCard::showSetting() {
    SwitchedSettingsCard::showSetting();
    sinIsv_->setVisible(IsvWarnings::facturaSinIsv(draft()));
}
