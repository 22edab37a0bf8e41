/*
 * Shows the findings of a period as a column of cards inside a dialog. The constructor draws a
 * spinner and starts a single database job, whose result or failure sets the state fields and has
 * the body drawn again. Pressing a card's report button closes the dialog with that report's key,
 * which `abrir` hands to its caller.
 */
#include "ui/reports/analisis_dialog.h"

#include "core/clock.h"
#include "data/company/database_task.h"
#include "data/reports/analisis_repository.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_pickers.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {

// One function for the whole process, empty until a test sets it. It stays set for later dialogs
// until it is replaced or emptied.
AnalisisDialog::Load& testLoad() {
    static AnalisisDialog::Load load;
    return load;
}

struct SeverityLook {
    QString label;
    AppInk ink;
    QString icon;
};

// There is no default case, so a compiler that checks enum switches can point out a severity added
// later. `bien` leaves the switch and shares the final return, which also covers any value outside
// the enum.
SeverityLook lookOf(Gravedad severity) {
    switch (severity) {
        case Gravedad::alerta:
            return {QStringLiteral("Te está costando plata"), AppColorRole::danger,
                    QStringLiteral("priority_high")};
        case Gravedad::atencion:
            return {QStringLiteral("Para mirar"), AppColorRole::warning,
                    QStringLiteral("lightbulb")};
        case Gravedad::bien:
            break;
    }
    return {QStringLiteral("Salió bien"), AppColorRole::teal, QStringLiteral("check_circle")};
}

}  // namespace

AnalisisDialog::AnalisisDialog(QWidget* context, const QDate& first, const QDate& last)
    : AppDialog(context, QStringLiteral("auto_awesome"), QStringLiteral("Qué dicen tus números"),
                periodText(first, last), new QWidget, kWidth),
      loads_(new DatabaseTaskLine(this)) {
    setCloseLabel(QStringLiteral("Cerrar"));
    setShowAction(false);
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    // Draws the spinner, since `loading_` starts out true and no error is set yet.
    showBody();
    // The moment and the test's function are copied here, before the job starts, so the job does
    // not reach for the shared static while it runs.
    const QDateTime now = Clock::now();
    const Load load = testLoad();
    loads_->run<QList<Hallazgo>>(
        [first, last, now, load](AppDb& db, TaskProgress&) {
            // A set function replaces the repository entirely and gets the plain dates.
            if (load)
                return load(db, first, last);
            return AnalisisRepository(&db).delPeriodo(QDateTime(first, QTime(0, 0)),
                                                      QDateTime(last, QTime(0, 0)), now);
        },
        [this](QList<Hallazgo> findings) {
            // The state must be complete before `showBody` runs, because that method picks what to
            // draw from these fields alone.
            findings_ = std::move(findings);
            loading_ = false;
            showBody();
        },
        [this](const QString& error) {
            // The error's text serves as a mark that the read failed; the body then shows a fixed
            // sentence in its place.
            error_ = error;
            loading_ = false;
            showBody();
        });
}

// The dialog lives on the stack and `run()` returns once it is closed. A report key arrives as a
// QVariant through `closeWith`; closing without an answer, or with one that cannot become a
// string, gives nothing.
std::optional<QString> AnalisisDialog::abrir(QWidget* context, const QDate& first,
                                             const QDate& last) {
    AnalisisDialog dialog(context, first, last);
    const std::optional<QVariant> answer = dialog.run();
    if (!answer || !answer->canConvert<QString>())
        return std::nullopt;
    return answer->toString();
}

// A period of one day is written as that single date, without " al ". The year is not part of the
// format.
QString AnalisisDialog::periodText(const QDate& first, const QDate& last) {
    const QLocale spanish = appSpanishLocale();
    const QString format = QStringLiteral("d 'de' MMM");
    if (first == last)
        return spanish.toString(first, format);
    return spanish.toString(first, format) + QStringLiteral(" al ") +
           spanish.toString(last, format);
}

void AnalisisDialog::setLoadForTesting(Load load) {
    testLoad() = std::move(load);
}

// The smaller limit wins: if the base allows 900 the card stops at 720, and if it allows 600 it
// stays at 600.
int AnalisisDialog::maxCardHeight(int areaHeight) const {
    return std::min(kMaxHeight, AppDialog::maxCardHeight(areaHeight));
}

// Empties the column and builds it again for the present state. The order of the tests matters:
// `findings_` is also empty while the read is running, so asking for emptiness before `loading_`
// would announce a healthy period before anything was read.
void AnalisisDialog::showBody() {
    clearLayout(column_);
    if (error_) {
        column_->addWidget(message(QStringLiteral("error"), AppColorRole::danger,
                                   QStringLiteral("No se pudo armar el análisis"),
                                   QStringLiteral("Probá de nuevo o revisá el rango de fechas.")));
    } else if (loading_) {
        auto* spinner = new AppProgressRing(32);
        spinner->setObjectName(QStringLiteral("analisisSpinner"));
        column_->addSpacing(40);
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        column_->addSpacing(40);
    } else if (findings_.isEmpty()) {
        column_->addWidget(
            message(QStringLiteral("check_circle"), AppColorRole::teal,
                    QStringLiteral("No hay nada que marcar"),
                    QStringLiteral("Ni pérdidas, ni margen cayendo, ni plata parada. Así se ve un "
                                   "periodo sano.")));
    } else {
        for (const Hallazgo& finding : findings_)
            column_->addWidget(card(finding));
    }
    // Added below whichever state was drawn, the spinner and the error included.
    auto* note = everyLineLabel(QStringLiteral("Sale de tus propios informes del periodo elegido. "
                                               "Cambiá las fechas arriba y volvé a abrirlo."),
                                {11.5, 400, AppColorRole::muted});
    column_->addSpacing(4);
    column_->addWidget(note);
    // The content can change from a small spinner to many cards, so the enclosing layout is told
    // to ask for the size again.
    updateGeometry();
}

// Shared by the failure and the nothing-found states. The box is made without a parent and gets
// one when `showBody` adds it to the column.
QWidget* AnalisisDialog::message(const QString& icon, AppInk ink, const QString& title,
                                 const QString& text) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("analisisMessage"));
    auto* column = columnLayout(box, 8, QMargins(0, 24, 0, 24));
    column->addWidget(new AppIconLabel(icon, ink, 44), 0, Qt::AlignHCenter);
    auto* heading = everyLineLabel(title, {16, 800});
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto* words = everyLineLabel(text, {13, 400, AppColorRole::muted});
    words->setAlignment(Qt::AlignHCenter);
    column->addWidget(words);
    return box;
}

// The severity's ink colours the border, the icon tile and the small label, so one lookup sets the
// whole card's tone. The advice keeps the accent tint at any severity.
QWidget* AnalisisDialog::card(const Hallazgo& finding) {
    const SeverityLook look = lookOf(finding.gravedad);
    AppBoxDecoration decoration = appCard();
    decoration.border = look.ink;
    auto* box = new AppBox(nullptr, decoration);
    box->setObjectName(QStringLiteral("hallazgo"));
    auto* column = columnLayout(box, 8, QMargins(16, 14, 16, 14));
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new AppIconTile(look.icon, look.ink, {34, 19, 9, 0.14}), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(new AppLabel(look.label, {11.5, 700, look.ink}));
    lines->addWidget(everyLineLabel(finding.titulo, {14.5, 700}));
    heading->addLayout(lines, 1);
    column->addLayout(heading);
    column->addWidget(everyLineLabel(finding.detalle, {13, 400, AppColorRole::muted}));
    auto* advice = new AppBox(nullptr, tintedFill(AppColorRole::accent, 0.07, 10));
    auto* adviceRow = rowLayout(advice, 8, QMargins(12, 10, 12, 10));
    adviceRow->addWidget(
        new AppIconLabel(QStringLiteral("arrow_forward"), AppColorRole::accent, 16), 0,
        Qt::AlignTop);
    adviceRow->addWidget(everyLineLabel(finding.consejo, {13, 600}), 1);
    column->addWidget(advice);
    // Only a finding that names a report gets the button. The key is copied into the click
    // handler, so it does not depend on the reference to the finding, and `closeWith` turns it
    // into the dialog's answer.
    if (finding.informe) {
        QPushButton* open =
            appTextButton(QStringLiteral("Ver el informe"), QStringLiteral("open_in_new"));
        open->setObjectName(QStringLiteral("verInforme"));
        const QString key = *finding.informe;
        connect(open, &QPushButton::clicked, this, [this, key] { closeWith(key); });
        column->addWidget(open, 0, Qt::AlignRight);
    }
    return box;
}
