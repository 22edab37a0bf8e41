/*
 * Raises a modal notice over the host window when LanConnection reports a problem and takes it
 * down when the problem clears. follow makes both decisions; it runs from the constructor, on each
 * change of the problem and after the host window's Show event. reintentar probes on a worker, and
 * the watcher's handler turns the answer into two flags that redraw copies to the controls.
 * coverHost takes the picture and geometry of the host, placeCard sizes and centres the card, and
 * paintEvent draws the dimmed picture behind it.
 */
#include "ui/lan/connection_lost_overlay.h"

#include "net/lan_connection.h"
#include "session/company_session.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
constexpr int kCardWidth = 520;
}

ConnectionLostOverlay::ConnectionLostOverlay(QWidget* host)
    : QDialog(host, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), host_(host) {
    setObjectName(QStringLiteral("ConnectionLostOverlay"));
    setWindowModality(Qt::ApplicationModal);
    // The top-level window is watched, not `host_` itself, since showing, moving and resizing
    // happen to it.
    if (host_)
        host_->window()->installEventFilter(this);

    card_ = new AppBox(this, {AppColorRole::surface, std::nullopt, 20});
    auto* layout = columnLayout(card_, 12, QMargins(26, 24, 26, 22));

    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    head->addWidget(new AppIconLabel(QStringLiteral("wifi_off"), AppColorRole::danger, 26, card_));
    auto* title =
        new AppLabel(QStringLiteral("Sin contacto con la computadora principal"), {17, 800}, card_);
    title->setWordWrap(true);
    head->addWidget(title, 1);
    layout->addLayout(head);

    sentence_ = new AppLabel({}, {13.5, 500}, card_);
    sentence_->setObjectName(QStringLiteral("LostSentence"));
    sentence_->setWordWrap(true);
    layout->addWidget(sentence_);

    auto* checks = new AppBox(card_, {AppColorRole::accent, std::nullopt, 12, 0.08});
    auto* checksLayout = columnLayout(checks, 6, QMargins(14, 12, 14, 12));
    checksLayout->addWidget(
        new AppLabel(QStringLiteral("Qué revisar, en este orden:"), {13, 700}, checks));
    for (const char* line :
         {"Que la computadora principal esté encendida y con Tavrin abierto.",
          "Que no se haya quedado sin internet ni sin red: tiene que estar en la misma red que "
          "esta caja.",
          "Si está encendida y aun así no contesta, pedí que la cierren y la vuelvan a abrir."}) {
        auto* label =
            new AppLabel(QStringLiteral("·  ") + QString::fromUtf8(line), {13, 500}, checks);
        label->setKeepsEveryLine(true);
        checksLayout->addWidget(label);
    }
    layout->addWidget(checks);

    stillNot_ =
        new AppLabel(QStringLiteral("Todavía no contesta. Esperá unos segundos y probá otra vez."),
                     {13, 600, AppColorRole::danger}, card_);
    stillNot_->setObjectName(QStringLiteral("StillNotAnswering"));
    stillNot_->setKeepsEveryLine(true);
    layout->addWidget(stillNot_);

    auto* actions = new QHBoxLayout();
    other_ = new QPushButton(QStringLiteral("Usar otro negocio"), card_);
    other_->setObjectName(QStringLiteral("ChooseOtherCompany"));
    other_->setProperty("variant", "text");
    connect(other_, &QPushButton::clicked, this, [this] { chooseCompany(); });
    actions->addWidget(other_);
    actions->addStretch();
    retry_ = new AppPrimaryButton(
        QStringLiteral("refresh"), QStringLiteral("Reintentar"), [this] { reintentar(); },
        AppColorRole::accent, card_);
    retry_->setObjectName(QStringLiteral("RetryButton"));
    actions->addWidget(retry_);
    // Neither label is ever cut: the two buttons share the row or stack.
    for (QPushButton* button : {other_, static_cast<QPushButton*>(retry_)})
        button->setMinimumWidth(button->sizeHint().width());
    actions_ = actions;
    layout->addLayout(actions);

    auto* footnote = everyLineLabel(
        QStringLiteral("Lo que vendiste hasta ahora ya está guardado en la computadora principal. "
                       "No se pierde nada."),
        {12, 500, AppColorRole::muted}, card_);
    layout->addWidget(footnote);

    // Only records the answer: a probe that succeeds does not hide the notice here, follow does
    // that once the problem is cleared.
    connect(&watcher_, &QFutureWatcher<bool>::finished, this, [this] {
        testing_ = false;
        stillNotAnswering_ = !watcher_.result();
        redraw();
    });
    connect(&LanConnection::problem(), &NotifierBase::changed, this, [this] { follow(); });
    card_->installEventFilter(this);
    // A problem may already be set before this object exists, and no change signal would announce
    // it.
    follow();
}

void ConnectionLostOverlay::follow() {
    const auto& problem = LanConnection::problem().value();
    if (!problem) {
        hide();
        // Cleared so that the next outage starts without the sentence left by a failed retry in
        // this one.
        stillNotAnswering_ = false;
        return;
    }
    sentence_->setText(*problem);
    redraw();
    // Before the window is on screen there is nothing to cover yet; its Show
    // event brings the notice up.
    if (host_ && !host_->window()->isVisible())
        return;
    // The picture is taken only on the way from hidden to shown; a new problem while the notice is
    // up just changes the sentence.
    if (!isVisible())
        coverHost();
    show();
    raise();
}

// The overlay is a window of its own, so it takes the host window's geometry in screen
// coordinates. Grabbing renders that window's own widgets, so the overlay does not appear in the
// picture.
void ConnectionLostOverlay::coverHost() {
    if (!host_)
        return;
    QWidget* window = host_->window();
    backdrop_ = window->grab();
    setGeometry(window->geometry());
}

// Serves two watched objects, the card and the host's window, and passes their events on to the
// base class instead of swallowing them.
bool ConnectionLostOverlay::eventFilter(QObject* watched, QEvent* event) {
    // A wrapped line took the height its width asks: the card grows to it.
    if (watched == card_) {
        // Deferred to the event loop, so the card is not resized while its own event is still
        // being handled.
        if (event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { placeCard(); });
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Show:
            // Queued, so follow runs once the window has finished handling its Show event.
            QMetaObject::invokeMethod(
                this, [this] { follow(); }, Qt::QueuedConnection);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Covered again at the new size with a fresh picture, not the
            // old one stretched.
            if (isVisible())
                QTimer::singleShot(0, this, [this] {
                    coverHost();
                    update();
                });
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the controls in line with the two flags. It ends with placeCard because showing or hiding
// the sentence changes the card's height.
void ConnectionLostOverlay::redraw() {
    stillNot_->setVisible(stillNotAnswering_);
    retry_->setEnabled(!testing_);
    retry_->setText(testing_ ? QStringLiteral("Probando...") : QStringLiteral("Reintentar"));
    other_->setEnabled(!testing_);
    placeCard();
}

// Ignored while a probe runs, so one watcher is enough: a second future would replace the first
// and its answer would be lost.
void ConnectionLostOverlay::reintentar() {
    if (testing_)
        return;
    testing_ = true;
    stillNotAnswering_ = false;
    redraw();
    // The probe waits on the network; the window keeps drawing meanwhile.
    watcher_.setFuture(QtConcurrent::run([] { return LanConnection::retry(); }));
}

void ConnectionLostOverlay::chooseCompany() {
    const std::optional<Company> chosen = showCompanyManager(this);
    if (!chosen)
        return;
    const bool withSample = CompanyManagerDialog::takeSampleFlag();
    guarded(
        this, [&] { CompanySession::switchTo(*chosen, withSample); },
        QStringLiteral("No se pudo abrir el negocio: "));
}

// Fits the card to the window: below a window width of 552 it shrinks and keeps 16 pixels free on
// each side. In an 800-wide window the card is 520, which leaves 468 between its 26-pixel margins,
// so the buttons share a row while their minimum widths add up to 444 or less.
void ConnectionLostOverlay::placeCard() {
    const int width = std::min(kCardWidth, this->width() - 32);
    const int room = width - card_->layout()->contentsMargins().left() -
                     card_->layout()->contentsMargins().right();
    const bool sideBySide = other_->minimumWidth() + retry_->minimumWidth() + 24 <= room;
    // Bottom to top puts the retry button, added last, above the other one.
    actions_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop);
    card_->setFixedWidth(std::max(0, width));
    // The fixed width comes first: wrapped labels take their height from it, and centring needs
    // the final size.
    card_->adjustSize();
    card_->move((this->width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

void ConnectionLostOverlay::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeCard();
}

void ConnectionLostOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!backdrop_.isNull())
        painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), QColor(0, 0, 0, 158));
}

void ConnectionLostOverlay::keyPressEvent(QKeyEvent* event) {
    // Escape must not uncover a screen that cannot save anything.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
