/*
 * Shared helpers for the selling page's tests: one reads the labels of a widget, the other brings
 * up a loaded page.
 */
#include "pos_fixture.h"

#include "data/cash/register_repository.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/text/app_label.h"

#include <QTest>

QStringList labelsOf(QWidget* widget) {
    QStringList texts;
    for (const AppLabel* label : widget->findChildren<AppLabel*>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

PosScreen* shownScreen(QSize size) {
    // Opening a second register is refused, so one opened by the test is kept.
    if (!RegisterRepository().hasOpen())
        RegisterRepository().open(std::nullopt, QString(), 0);
    auto* screen = new PosScreen;
    showHost(screen, size.width(), size.height());
    // qWait runs the event loop, which the load needs to finish.
    while (screen->session().loading())
        QTest::qWait(5);
    return screen;
}
