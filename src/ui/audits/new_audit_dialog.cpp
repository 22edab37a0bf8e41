/*
 * Builds a modal form that asks for a name and a set of categories, and hands both back as a
 * NewAuditChoice. The chips and the count-all button change marked_ and then call refresh(), which
 * redraws the chips, the button and the scope box from that list, so what is on screen follows
 * marked_. An empty marked_ stands for the whole inventory, in the view and in the result alike.
 * ask() runs the dialog and reads the fields once run() returns true.
 */
#include "ui/audits/new_audit_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;

}  // namespace

NewAuditDialog::NewAuditDialog(QWidget* context, const QStringList& categories, const QString& name)
    : AppDialog(context, QStringLiteral("fact_check"), QStringLiteral("Nueva auditoría"),
                QStringLiteral("Elegí qué vas a contar. Si no marcás ninguna categoría se cuenta "
                               "todo el inventario."),
                new QWidget, kWidth),
      categories_(categories) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    name_ = new QLineEdit(name);
    name_->setObjectName(QStringLiteral("auditName"));
    layout->addWidget(appInput(name_, QStringLiteral("Nombre de la auditoría"),
                               {.hint = QStringLiteral("Ej. Conteo general, Solo bebidas")}));

    auto* heading = new QHBoxLayout;
    heading->addWidget(new AppLabel(QStringLiteral("Categorías"), {14, 700}));
    heading->addStretch();
    countAll_ = appTextButton(QStringLiteral("Contar todo"), QStringLiteral("select_all"));
    // Counting everything is expressed by having no marks, so this empties the list instead of
    // marking every chip.
    connect(countAll_, &QPushButton::clicked, this, [this] {
        marked_.clear();
        refresh();
    });
    heading->addWidget(countAll_);
    layout->addLayout(heading);

    scopeBox_ = new AppBox;
    auto* scopeRow = rowLayout(scopeBox_, 10, QMargins(14, 12, 14, 12));
    scopeIcon_ = new QLabel;
    scopeIcon_->setFont(AppIcon::font(20));
    scopeRow->addWidget(scopeIcon_);
    scope_ = everyLineLabel(QString(), {13.5, 600});
    scopeRow->addWidget(scope_, 1);
    layout->addWidget(scopeBox_);

    auto* chipArea = new QWidget;
    auto* flow = new FlowLayout(chipArea, 8);
    // chips_ grows in the order of categories_, and refresh() pairs the two by index. Skipping or
    // sorting entries here would light the wrong chips.
    for (const QString& category : categories_) {
        auto* chip = new AppChip(category, false);
        connect(chip, &QAbstractButton::clicked, this, [this, category] { toggle(category); });
        flow->addWidget(chip);
        chips_.append(chip);
    }
    layout->addWidget(chipArea);
    auto* variantsNote = wrappedLabel(
        QStringLiteral("Los productos con variantes no entran en el conteo: su existencia se "
                       "ajusta variante por variante en «Historial»."),
        {12.5, 400, AppColorRole::muted});
    layout->addWidget(variantsNote);

    setAction(QStringLiteral("Crear auditoría"), QStringLiteral("add"),
              [this] { closeWith(true); });
    // refresh() turns theme colours into a style sheet and a decoration, which need computing
    // again when the theme changes. It touches every widget built above, so it is registered after
    // them.
    AppTheme::follow(this, [this] { refresh(); });
    // The zero timer puts the focus request off until an event loop runs, after construction. With
    // name_ as its context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(); });
}

QString NewAuditDialog::scopeText() const {
    return scope_->fullText();
}

void NewAuditDialog::toggle(const QString& category) {
    // removeOne() returns false when the category was not marked, so one call both tests and
    // unmarks. Marking B, then A, then clicking B twice leaves A, B: a category marked again goes
    // to the end.
    if (!marked_.removeOne(category))
        marked_.append(category);
    refresh();
}

void NewAuditDialog::refresh() {
    const bool everything = marked_.isEmpty();
    countAll_->setVisible(!everything);
    for (int i = 0; i < chips_.size(); ++i)
        chips_.at(i)->setIncluded(marked_.contains(categories_.at(i)));
    const QString marks = countOf(marked_.size(), QStringLiteral("categoría")) + u' ' +
                          plural(QStringLiteral("marcada"), static_cast<double>(marked_.size()));
    scope_->setText(
        everything ? QStringLiteral("Todo el inventario (%1 categorías)").arg(categories_.size())
                   : marks);
    const QColor ink = AppTheme::color(everything ? AppColorRole::accent : AppColorRole::muted);
    scopeIcon_->setText(everything ? QStringLiteral("check_circle")
                                   : QStringLiteral("radio_button_unchecked"));
    scopeIcon_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(ink)));
    scope_->setTextStyle({13.5, 600, everything ? AppColorRole::accent : AppColorRole::text});
    // The radius is set after the choice so that both looks share 12 and the corners stay put when
    // the scope switches.
    AppBoxDecoration look =
        everything ? tintedFrame(AppColorRole::accent, 0.10, 0.35, 12) : appCard();
    look.radius = 12;
    scopeBox_->setDecoration(look);
}

std::optional<NewAuditChoice> NewAuditDialog::ask(QWidget* context, const QStringList& categories,
                                                  const QString& name) {
    NewAuditDialog dialog(context, categories, name);
    if (!dialog.run())
        return std::nullopt;
    // The dialog dies on return, so the choice takes its own marks and text. A name of nothing but
    // spaces comes back empty.
    return NewAuditChoice{dialog.marked_, dialog.name_->text().trimmed()};
}
