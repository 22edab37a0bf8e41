/*
 * Lays out a centred card that names the company that failed to open, gives the reason and points
 * to the data folder. It only displays: there is no retry here, and the text asks the user to open
 * the program again.
 */
#include "app/start_error_page.h"

#include "core/app_paths.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

StartErrorPage::StartErrorPage(const QString& companyName, const QString& reason, QWidget* parent)
    : QWidget(parent) {
    auto* card = new QFrame(this);
    card->setProperty("card", true);
    card->setMaximumWidth(560);

    auto* title = new QLabel(QStringLiteral("No se pudo abrir el negocio «%1»").arg(companyName), card);
    title->setObjectName(QStringLiteral("StartErrorTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 800;"));
    title->setWordWrap(true);

    // Both values go into one arg() call, so a "%2" inside the reason is not mistaken for the
    // folder's place.
    auto* detail = new QLabel(
        QStringLiteral("%1\n\nRevisá que el archivo del negocio no esté dañado ni abierto por otro "
                       "programa, y volvé a abrir Tavrin. Sus datos están en la carpeta:\n%2")
            .arg(reason, AppPaths::dataDir()),
        card);
    detail->setObjectName(QStringLiteral("StartErrorDetail"));
    detail->setWordWrap(true);
    // Lets the user copy the reason and the folder path.
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 28, 28, 28);
    cardLayout->setSpacing(14);
    cardLayout->addWidget(title);
    cardLayout->addWidget(detail);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch();
}
