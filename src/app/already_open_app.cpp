/*
 * Builds a small window that tells the user the program is already running and why a second copy
 * is refused. A centred card holds the message and one button, which ends the event loop that
 * runAlreadyOpen() starts for this window.
 */
#include "app/already_open_app.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AlreadyOpenApp::AlreadyOpenApp(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Tavrin Rovizev"));
    setObjectName(QStringLiteral("AlreadyOpenApp"));
    // The rules find their widgets by object name, so the names set here and below must change
    // together with this text.
    setStyleSheet(QStringLiteral(
        "#AlreadyOpenApp { background: #0B1D3A; }"
        "#AlreadyOpenCard { background: white; border-radius: 20px; }"
        "#AlreadyOpenCard QLabel { color: #0F172A; }"
        "#AlreadyOpenTitle { font-size: 22px; font-weight: 800; }"
        "#AlreadyOpenCard QPushButton { background: #2563EB; color: white; font-weight: 700;"
        "  padding: 14px 18px; border: none; border-radius: 14px; }"));

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("AlreadyOpenCard"));
    card->setMaximumWidth(420);

    auto* title = new QLabel(QStringLiteral("Tavrin ya está abierto"), card);
    title->setObjectName(QStringLiteral("AlreadyOpenTitle"));
    title->setWordWrap(true);

    auto* text = new QLabel(
        QStringLiteral("Ya hay una ventana de Tavrin funcionando en esta computadora. Buscala en "
                       "la barra de tareas.\n\nNo se puede abrir dos veces: las dos escribirían "
                       "sobre la misma información y se descuadraría la caja."),
        card);
    text->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("Entendido"), card);
    ok->setObjectName(QStringLiteral("AlreadyOpenOk"));
    // exit() makes app.exec() return, and the process can end at once because runTavrin() has
    // started no service at that point.
    connect(ok, &QPushButton::clicked, qApp, []() { QCoreApplication::exit(0); });

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 28, 28, 28);
    cardLayout->setSpacing(16);
    cardLayout->addWidget(title);
    cardLayout->addWidget(text);
    cardLayout->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below keep the card centred as the window grows.
    layout->addStretch();
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch();
    resize(640, 420);
}
