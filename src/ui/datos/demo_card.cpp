/*
 * Builds the card that offers the sample businesses: a warning, a grid with one card per sample
 * and the progress of the load. Tapping a sample emits its key and loads nothing here; the
 * confirmation text is a separate static function for the caller to show first. The progress
 * display follows the task line passed to the constructor.
 */
#include "ui/datos/demo_card.h"

#include "data/demo/demo_data_service.h"
#include "data/demo/demo_rubro.h"
#include "ui/datos/demo_rubro_card.h"
#include "ui/shared/feedback/step_progress.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kCardGap = 10;
}

// Both limits are exclusive: 701 gives three cards, 700 gives two and 420 gives one.
int DemoCard::perRow(int width) {
    if (width > 700)
        return 3;
    return width > 420 ? 2 : 1;
}

QString DemoCard::confirmation(const DemoRubro& rubro) {
    return QStringLiteral(
               "Se va a BORRAR todo lo que hay (productos, ventas, compras, clientes y cajas) y en "
               "su lugar queda un negocio de ejemplo: \"") +
           rubro.businessName +
           QStringLiteral(
               "\", con dos meses de movimiento. Los usuarios no se tocan.\n\nSi tenés datos "
               "reales, hacé un respaldo antes. ¿Continuar?");
}

DemoCard::DemoCard(const DatabaseTaskLine& loadLine, QWidget* parent)
    : ExplainedActionCard(
          QStringLiteral("auto_awesome"), QStringLiteral("Negocio de ejemplo"),
          AppInk(AppTheme::colors().navy),
          QStringLiteral(
              "Carga un negocio completo con dos meses de movimiento para probar o enseñar "
              "el sistema: productos con marcas y ubicaciones, compras que metieron el "
              "stock, ventas repartidas día por día, clientes al crédito, gastos, cierres "
              "de caja y vencimientos."),
          12, parent) {
    QVBoxLayout* layout = column();
    layout->addWidget(new AppNoticeBox(
        QStringLiteral("warning"), {},
        QStringLiteral("Cargar la demo BORRA los datos actuales. Se hace un respaldo solo antes de "
                       "borrar, pero si este equipo ya está en uso real, no la cargues."),
        AppColorRole::danger));

    // Only the width decides the columns, so the grid's second argument is ignored.
    auto* grid = new AppCardGrid([](int width, int) { return perRow(width); }, kCardGap);
    QList<QWidget*> cards;
    // The key is copied into the lambda because `rubro` refers to a loop element, while the click
    // comes long after the loop has ended.
    for (const DemoRubro& rubro : DemoRubro::all())
        cards << waitingWhileBusy(
            new DemoRubroCard(rubro, [this, key = rubro.key] { Q_EMIT sampleChosen(key); }));
    grid->setCards(cards);
    // The cards of a row stand as tall as its tallest.
    for (QWidget* card : std::as_const(cards))
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(grid);

    // The line supplies the step count and DemoLoad::stepName the wording of each step. The object
    // names let the two widgets be found by name from outside.
    auto* progress = new StepProgress(loadLine, &DemoLoad::stepName);
    progress->setObjectName(QStringLiteral("demoSteps"));
    progress->bar()->setObjectName(QStringLiteral("demoProgress"));
    layout->addWidget(progress);
}
