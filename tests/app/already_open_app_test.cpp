/*
 * Checks the wording on the already-open notice, then that clicking its button ends the event loop
 * with code 0.
 */
#include "app/already_open_app.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(AlreadyOpenApp, ExplainsAndEndsWithEntendido) {
    AlreadyOpenApp screen;
    screen.show();
    QStringList texts;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Tavrin ya está abierto"));
    EXPECT_TRUE(texts.join("\n").contains("Buscala en la barra de tareas."));

    auto* ok = screen.findChild<QPushButton*>("AlreadyOpenOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Entendido");
    // exec() blocks until the loop ends, so the click is queued first and delivered once the loop
    // is running.
    QTimer::singleShot(0, ok, [ok]() { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(qApp->exec(), 0);
}
