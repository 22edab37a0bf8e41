/*
 * Pairs this PC with a principal one on the network and registers it as a remote company. A search
 * fills a list of principals to choose from, or the user types address and port by hand;
 * conectar() then tests the connection with the code, and paired() registers the company and
 * closes with its id. Search and test run in workers, and two future watchers bring their results
 * back to the UI thread. The state sits in plain fields such as searching_, manual_ and
 * connecting_: methods change the fields, then call redraw() to show them.
 */
#include "ui/companies/connect_dialog.h"

#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/clear_layout.h"

#include "data/company/company_registry.h"
#include "db/error_sentence.h"
#include "net/lan_discovery.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int kWidth = 560;

// Holds the search function shared by all the dialogs, created on first use with LAN discovery as
// the default. It is returned by reference so that setSearch() can replace it.
ConnectDialog::Search& currentSearch() {
    static ConnectDialog::Search search = [] { return LanDiscovery::search(); };
    return search;
}

}  // namespace

// Takes effect from the next search(); one already running keeps the copy it started with.
void ConnectDialog::setSearch(Search search) {
    currentSearch() = std::move(search);
}

// Builds the list and the manual fields in the same body, of which redraw() shows one at a time,
// and starts searching at once.
ConnectDialog::ConnectDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("lan"), QStringLiteral("Conectar a otra computadora"),
                QStringLiteral("Esta caja va a trabajar con el inventario de la computadora "
                               "principal. No se copia nada: todas ven lo mismo, al instante."),
                new QWidget(), kWidth) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Conectar"), QStringLiteral("link"), [this] { conectar(); });

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    listMode_ = new QWidget(body());
    auto* list = columnLayout(listMode_, 8);
    auto* statusRow = new QHBoxLayout();
    status_ = new AppLabel({}, {13.5, 600}, listMode_);
    status_->setObjectName(QStringLiteral("SearchStatus"));
    status_->setKeepsEveryLine(true);
    again_ = appTextButton(QStringLiteral("Buscar de nuevo"), QStringLiteral("refresh"));
    again_->setParent(listMode_);
    connect(again_, &QPushButton::clicked, this, [this] { search(); });
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(again_);
    list->addLayout(statusRow);
    spinner_ = new QProgressBar(listMode_);
    // An empty range turns the bar into a busy indicator, as the search reports no progress.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedHeight(4);
    list->addWidget(spinner_);
    auto* rowsBox = new QWidget(listMode_);
    rows_ = columnLayout(rowsBox, 6);
    list->addWidget(rowsBox);
    auto* toManual =
        appTextButton(QStringLiteral("Escribir la dirección a mano"), QStringLiteral("keyboard"));
    toManual->setParent(listMode_);
    connect(toManual, &QPushButton::clicked, this, [this] { setManual(true); });
    list->addWidget(toManual, 0, Qt::AlignLeft);
    layout->addWidget(listMode_);

    manualMode_ = new QWidget(body());
    auto* manual = columnLayout(manualMode_, 8);
    auto* fields = new QHBoxLayout();
    fields->setSpacing(10);
    address_ = new QLineEdit();
    address_->setObjectName(QStringLiteral("PrincipalAddress"));
    // Starts with the default port, so usually the address is all there is to type.
    port_ = new QLineEdit(QString::number(LanSettings::kDefaultPort));
    port_->setObjectName(QStringLiteral("PrincipalPort"));
    fields->addWidget(appInput(address_, QStringLiteral("Dirección de la principal"),
                               {.hint = QStringLiteral("Ej. 192.168.1.10")}),
                      3);
    fields->addWidget(appInput(port_, QStringLiteral("Puerto")), 1);
    manual->addLayout(fields);
    auto* toList =
        appTextButton(QStringLiteral("Volver a buscarla sola"), QStringLiteral("search"));
    toList->setParent(manualMode_);
    connect(toList, &QPushButton::clicked, this, [this] { setManual(false); });
    manual->addWidget(toList, 0, Qt::AlignLeft);
    layout->addWidget(manualMode_);

    code_ = new QLineEdit();
    code_->setObjectName(QStringLiteral("PairingCode"));
    code_->setFont(appMonospace(18, true));
    code_->setStyleSheet(QStringLiteral("letter-spacing: 2px;"));
    // Shows the code in upper case while it is typed. textEdited fires for the user's edits and
    // not for setText(), so the handler does not trigger itself. setText() moves the cursor to the
    // end, hence the saved position: typing "x" between the letters of "AB" gives "AXB" with the
    // cursor still after the X.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = code_->cursorPosition();
        code_->setText(text.toUpper());
        code_->setCursorPosition(cursor);
    });
    layout->addWidget(appInput(
        code_, QStringLiteral("Código de conexión"),
        {.helper = QStringLiteral("Lo muestra la PC principal en Configuración → Varias cajas."),
         .hint = QStringLiteral("ABC-DEF-GHJ")}));

    auto* opensAtStart = new QHBoxLayout();
    opensAtStart->addWidget(
        new AppLabel(QStringLiteral("Que se abra sola al entrar"), {14, 700}, body()), 1);
    opensAtStartSwitch_ = new AppSwitch(body());
    opensAtStartSwitch_->setObjectName(QStringLiteral("OpensAtStart"));
    opensAtStartSwitch_->setChecked(opensAtStart_);
    connect(opensAtStartSwitch_, &QAbstractButton::toggled, this,
            [this](bool on) { opensAtStart_ = on; });
    opensAtStart->addWidget(opensAtStartSwitch_);
    layout->addLayout(opensAtStart);

    errorBox_ = new AppBox(body(), {AppColorRole::danger, std::nullopt, 12, 0.12});
    auto* errorLayout = new QHBoxLayout(errorBox_);
    errorLayout->setContentsMargins(12, 10, 12, 10);
    errorLayout->addWidget(
        new AppIconLabel(QStringLiteral("error_outline"), AppColorRole::danger, 18, errorBox_), 0,
        Qt::AlignTop);
    errorText_ = new AppLabel({}, {13, 600, AppColorRole::danger}, errorBox_);
    errorText_->setObjectName(QStringLiteral("ConnectError"));
    errorText_->setWordWrap(true);
    errorLayout->addWidget(errorText_, 1);
    layout->addWidget(errorBox_);

    // Runs on the UI thread when a search ends. A single principal is selected right away, several
    // wait for the user to pick, and none switches to typing the address. Any earlier selection is
    // replaced, since it may no longer be among the results.
    connect(&searchWatcher_, &QFutureWatcher<QList<FoundPrincipal>>::finished, this, [this] {
        found_ = searchWatcher_.result();
        selected_ = found_.size() == 1 ? std::optional(found_.first()) : std::nullopt;
        searching_ = false;
        manual_ = found_.isEmpty();
        redraw();
    });
    // Started after the watcher is connected and the widgets exist, because search() redraws them
    // straight away.
    search();
}

ConnectDialog::~ConnectDialog() {
    // A search or pairing test still running finishes in its worker; its
    // result is simply dropped.
    searchWatcher_.disconnect();
    helloWatcher_.disconnect();
}

// Can be run again at any time after a search ends. The previous results stay in found_ until the
// new ones arrive, but redraw() hides them while searching_ is set.
void ConnectDialog::search() {
    searching_ = true;
    error_.clear();
    redraw();
    searchWatcher_.setFuture(QtConcurrent::run(currentSearch()));
}

// Changes the mode without losing the selection or the typed address. The focus goes to the first
// thing to type: the address in manual mode, the code in list mode. redraw() comes first so that
// the address field is visible by then.
void ConnectDialog::setManual(bool manual) {
    manual_ = manual;
    redraw();
    (manual ? address_ : code_)->setFocus();
}

void ConnectDialog::select(const FoundPrincipal& principal) {
    // Copied before redraw() discards the rows, one of which holds the principal passed in.
    selected_ = principal;
    redraw();
}

// Draws one principal as a radio-like row. Its look is worked out from selected_ when it is built,
// so a new choice shows only after redraw() rebuilds the rows. The address is what identifies the
// selected one.
QWidget* ConnectDialog::foundRow(const FoundPrincipal& principal) {
    const bool chosen = selected_ && selected_->address == principal.address;
    auto* content =
        new AppBox(nullptr, {chosen ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::surface),
                             AppInk(chosen ? AppColorRole::accent : AppColorRole::line), 12,
                             chosen ? 0.08 : 1.0});
    auto* layout = rowLayout(content, 10, QMargins(12, 10, 12, 10));
    layout->addWidget(new AppIconLabel(
        chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
        chosen ? AppColorRole::accent : AppColorRole::muted, 20, content));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* name =
        new AppLabel(principal.company.isEmpty() ? QStringLiteral("Tavrin") : principal.company,
                     {14, 700}, content);
    // The company name and the address are what tell two principals apart, so a long name wraps
    // and is not cut.
    name->setKeepsEveryLine(true);
    texts->addWidget(name);
    auto* address = new AppLabel(principal.address, {12.5, 500, AppColorRole::muted}, content);
    address->setFont(appMonospace(13));
    texts->addWidget(address);
    layout->addLayout(texts, 1);
    // The tap keeps its own copy of the principal, because found_ is replaced by the next search.
    auto* row = new AppTappable([this, principal] { select(principal); }, content);
    row->setProperty("address", principal.address);
    return row;
}

// Brings the widgets in line with the fields and changes no field itself, so it can be called
// after any change. What the user typed is left alone.
void ConnectDialog::redraw() {
    listMode_->setVisible(!manual_);
    manualMode_->setVisible(manual_);
    // The running search wins over old results. Afterwards the text depends on the count: none
    // gives "No se encontró ninguna.", one gives "Se encontró una:" and three give "Se encontró
    // 3:".
    if (searching_)
        status_->setText(QStringLiteral("Buscando la computadora principal..."));
    else if (found_.isEmpty())
        status_->setText(QStringLiteral("No se encontró ninguna."));
    else
        status_->setText(
            QStringLiteral("Se encontró %1:")
                .arg(found_.size() == 1 ? QStringLiteral("una") : QString::number(found_.size())));
    again_->setVisible(!searching_);
    spinner_->setVisible(searching_);
    clearLayout(rows_);
    if (!searching_) {
        for (const FoundPrincipal& principal : std::as_const(found_))
            rows_->addWidget(foundRow(principal));
    }
    // Without an error the whole box goes, icon included, and takes no room.
    errorBox_->setVisible(!error_.isEmpty());
    errorText_->setText(error_);
    actionButton()->setText(connecting_ ? QStringLiteral("Conectando...")
                                        : QStringLiteral("Conectar"));
    actionButton()->setEnabled(!connecting_);
}

int ConnectDialog::naturalCardHeight(int cardWidth) const {
    // The height the body answers for its width leaves out the code field's
    // helper line, which its smallest size counts: without it the card would
    // cut the switch below.
    const int answered = body()->heightForWidth(body()->width());
    const int shortBy = body()->minimumSizeHint().height() - answered;
    // Only a shortage is added. If the body answers 400 and its smallest size is 420, the card
    // grows by 20; if it answers 430, the difference is -10 and max() makes it 0.
    return AppDialog::naturalCardHeight(cardWidth) + std::max(0, shortBy);
}

// Checks the input, then starts the pairing test and returns without waiting; paired() goes on
// from there. The flag allows one test at a time.
void ConnectDialog::conectar() {
    if (connecting_)
        return;
    QString host;
    int port = LanSettings::kDefaultPort;
    if (manual_) {
        host = address_->text().trimmed();
        bool ok = false;
        // An empty or non-numeric port leaves the default in place and reports no error.
        const int typed = port_->text().trimmed().toInt(&ok);
        if (ok)
            port = typed;
    } else if (selected_) {
        host = selected_->address;
        port = selected_->port;
    }
    // Normalised again because the field's handler does not trim, and does not see text set by
    // code.
    const QString code = code_->text().trimmed().toUpper();
    // The host is empty when the address was left blank or when no row is selected, so one check
    // covers both modes. The host is checked before the code, and one message is shown at a time.
    if (host.isEmpty()) {
        error_ = QStringLiteral("Elegí la computadora principal.");
        redraw();
        return;
    }
    if (code.isEmpty()) {
        error_ = QStringLiteral("Escribí el código de conexión.");
        redraw();
        return;
    }
    // Set and drawn before the worker starts; paired() clears it whatever the outcome.
    connecting_ = true;
    error_.clear();
    redraw();
    // The pairing test waits on the network: it runs in a worker, on a remote
    // executor of its own that leaves the lost-connection state alone.
    helloWatcher_.disconnect();
    // Each attempt connects its own handler, and the previous one is dropped first: otherwise a
    // second try would call paired() twice, once with the old values. The values are captured by
    // copy, so what gets registered is what was tested, even if the fields are edited meanwhile.
    connect(&helloWatcher_, &QFutureWatcher<Hello>::finished, this,
            [this, host, port, code] { paired(host, port, code, helloWatcher_.result()); });
    // The worker uses its own copies and touches neither the dialog nor its widgets, so it can
    // outlive both. Failures are turned into a sentence here, since an exception that escaped
    // would come out of result() on the UI thread.
    helloWatcher_.setFuture(QtConcurrent::run([host, port, code]() {
        Hello answer;
        try {
            RemoteDb probe(host, port, code, false);
            answer.company = probe.hello();
            answer.ok = true;
        } catch (const RemoteDbUnavailable& unavailable) {
            answer.sentence = unavailable.userMessage();
        } catch (...) {
            answer.sentence = errorSentence(std::current_exception());
        }
        return answer;
    }));
}

// Receives the outcome on the UI thread. A failed test shows its sentence and keeps the fields as
// they were, so the user can correct them and try again.
void ConnectDialog::paired(const QString& host, int port, const QString& code,
                           const Hello& answer) {
    connecting_ = false;
    if (!answer.ok) {
        error_ = answer.sentence;
        redraw();
        return;
    }
    Company created;
    // A principal that answers without a name, or with blanks alone, is registered as "Tienda".
    const QString name =
        answer.company.trimmed().isEmpty() ? QStringLiteral("Tienda") : answer.company;
    // Registering waits for a successful test, so a wrong code or address leaves no company
    // behind. opensAtStart_ is read now, so flipping the switch during the test still counts.
    const bool registered = guarded(this, [&] {
        created = CompanyRegistry::createRemote(host, name, port, code, opensAtStart_);
    });
    // If registering fails the dialog stays open, and redraw() enables the button again.
    if (registered)
        closeWith(QVariant::fromValue(created.id));
    else
        redraw();
}

// Gives the company just registered, or nullopt if the user cancelled. It does not enter the
// company; that is up to the caller.
std::optional<Company> showConnectToPrincipal(QWidget* context) {
    ConnectDialog dialog(context);
    const std::optional<QString> chosen = answerOf<QString>(dialog);
    return chosen ? CompanyRegistry::byId(*chosen) : std::nullopt;
}
