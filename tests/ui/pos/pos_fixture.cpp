#include "pos_fixture.h"

#include "data/cash/register_repository.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/text/app_label.h"

#include <QTest>

void forEachShot(const std::function<void(const QString&, QSize)>& shoot) {
    const QList<std::pair<const char*, QSize>> shots = {{"wide", {1366, 768}},
                                                        {"narrow", {480, 800}}};
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const auto& [name, size] : shots)
            shoot(QStringLiteral("%1-%2.png")
                      .arg(QLatin1String(name),
                           dark ? QStringLiteral("dark") : QStringLiteral("light")),
                  size);
    }
    applyKitTheme(false);
}

QStringList labelsOf(QWidget* widget) {
    QStringList texts;
    for (const AppLabel* label : widget->findChildren<AppLabel*>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

PosScreen* shownScreen(QSize size) {
    if (!RegisterRepository().hasOpen())
        RegisterRepository().open(std::nullopt, QString(), 0);
    auto* screen = new PosScreen;
    showHost(screen, size.width(), size.height());
    while (screen->session().loading())
        QTest::qWait(5);
    return screen;
}
