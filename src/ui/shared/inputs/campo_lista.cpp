/*
 * Shows one value in a tappable box and lets the user replace it through the ListaPicker. The
 * constructor and a pick both go through setValue, which keeps value_ and the label's text and
 * style in step. Only a pick in open() goes on to call onChanged_, so a setValue from other code
 * does not report back.
 */
#include "ui/shared/inputs/campo_lista.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/lista_picker.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CampoLista::CampoLista(const QString& label, const QString& noun, const QString& value,
                       const QStringList& entries, bool allowRemove,
                       std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent),
      noun_(noun),
      entries_(entries),
      allowRemove_(allowRemove),
      onChanged_(std::move(onChanged)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = columnLayout(this, 5);
    if (!label.isEmpty())
        column->addWidget(new AppLabel(label, {13, 600}, this));
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 11});
    box->setMinimumHeight(42);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 10, 8);
    shown_ = new AppLabel(QString(), {14, 600}, box);
    shown_->setMaxLines(1);
    row->addWidget(shown_, 1);
    row->addWidget(new AppIconLabel(QStringLiteral("expand_more"), AppColorRole::muted, 20, box));
    column->addWidget(new AppTappable([this] { open(); }, box, this));
    setValue(value);
}

// A value of spaces alone counts as none: with the noun "marca", "  " shows as "Sin marca", though
// value() still answers the spaces.
QString CampoLista::shownText() const {
    return value_.trimmed().isEmpty() ? QStringLiteral("Sin ") + noun_ : value_;
}

void CampoLista::setValue(const QString& value) {
    value_ = value;
    const bool none = value_.trimmed().isEmpty();
    shown_->setTextStyle(none ? AppTextStyle{14, 400, AppColorRole::muted} : AppTextStyle{14, 600});
    shown_->setText(shownText());
}

void CampoLista::open() {
    const std::optional<QString> chosen =
        ListaPicker::pick(this, entries_, allowRemove_, noun_, value_);
    // No answer leaves the field and the caller untouched. An empty text is an answer all the
    // same: it shows as "Sin " and the noun, and is reported.
    if (!chosen)
        return;
    setValue(*chosen);
    // The field already holds the new value when the callback runs. The lambda keeps `chosen` by
    // reference, so it has to run before open() returns.
    if (onChanged_)
        guarded(this, [this, &chosen] { onChanged_(*chosen); });
}
