#include "ui/pos/pos_screen.h"

#include "core/module_notifiers.h"
#include "core/money.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/fiscal_choice_dialog.h"
#include "ui/pos/pos_screen_state.h"
#include "ui/pos/pos_widget_prompts.h"
#include "ui/pos/whatsapp_order_button.h"
#include "ui/shared/app_box.h"
#include "ui/shared/app_divider.h"
#include "ui/shared/app_icon_label.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_outlined_button.h"
#include "ui/shared/app_scroller.h"
#include "ui/shared/app_search_field.h"
#include "ui/shared/app_tappable.h"
#include "ui/shared/clear_layout.h"
#include "ui/shared/guarded.h"
#include "ui/shared/module_refresh.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

PosScreen::PosScreen(QWidget* parent)
    : QWidget(parent),
      prompts_(std::make_unique<PosWidgetPrompts>(this)),
      state_(std::make_unique<PosScreenState>(*prompts_)) {
    stack_ = new QStackedLayout(this);
    progress_ = new QProgressBar;
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(220);
    auto* waiting = new QWidget;
    auto* centred = new QVBoxLayout(waiting);
    centred->addWidget(progress_, 0, Qt::AlignCenter);
    stack_->addWidget(waiting);
    stack_->addWidget(buildSale());
    gate_ = new ClosedRegisterGate(
        [this] { guarded(this, [this] { state_->openRegisterPrompt(); }); },
        [this] { guarded(this, [this] { state_->recheckRegister(); }); });
    stack_->addWidget(gate_);

    connect(state_.get(), &PosScreenState::changed, this, &PosScreen::redraw);
    connect(state_.get(), &PosScreenState::searchCleared, search_, &QLineEdit::clear);
    new ModuleRefresh(this, kModuleLabel, [this] { state_->load(); }, {search_});
    connect(&kNewOrderName(), &NotifierBase::changed, this,
            [this] { guarded(this, [this] { state_->nombreDesdeSalon(); }); });
    auto* charge = new QShortcut(Qt::Key_F12, this);
    charge->setContext(Qt::WidgetWithChildrenShortcut);
    connect(charge, &QShortcut::activated, this, [this] {
        if (state_->canCharge())
            guarded(this, [this] { state_->checkout(); });
    });
    // The first read runs once the page is on screen, behind the progress indicator.
    QTimer::singleShot(0, this, [this] { guarded(this, [this] { state_->load(); }); });
    redraw();
}

PosScreen::~PosScreen() = default;

QWidget* PosScreen::buildSale() {
    auto* sale = new QWidget;
    auto* column = new QVBoxLayout(sale);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    search_ = new AppSearchField(
        QStringLiteral("Buscar o escanear código"),
        [this](const QString& text) { state_->setSearch(text); }, true, sale);
    connect(search_, &QLineEdit::returnPressed, this, &PosScreen::submitScan);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(search_, 1);
    whatsApp_ = new WhatsAppOrderButton(sale);
    connect(whatsApp_, &QAbstractButton::clicked, this,
            [this] { guarded(this, [this] { state_->pedidoWhatsApp(); }); });
    top->addWidget(whatsApp_);
    fiscal_ = appOutlinedButton(
        QString(), [this] { guarded(this, [this] { state_->abrirFiscal(); }); },
        QStringLiteral("receipt_long"), sale);
    fiscal_->hide();
    top->addWidget(fiscal_);
    column->addLayout(top);
    column->addWidget(buildCustomerBox(sale));
    auto* lines = new QWidget;
    linesLayout_ = new QVBoxLayout(lines);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(0);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(lines);
    listColumn->addStretch();
    column->addWidget(new AppScroller(list, Qt::Vertical, sale), 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(new AppLabel(QStringLiteral("Total"), {16, 600, AppColorRole::muted}, sale));
    footer->addStretch();
    total_ = new AppLabel(QString(), {22, 800}, sale);
    footer->addWidget(total_);
    column->addLayout(footer);
    return sale;
}

QWidget* PosScreen::buildCustomerBox(QWidget* parent) {
    auto* box = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(new AppIconLabel(QStringLiteral("person"), AppColorRole::accent, 20, box));
    customerName_ = new AppLabel(QString(), {14, 600}, box);
    customerName_->setMaxLines(1);
    row->addWidget(customerName_, 1);
    row->addWidget(new AppIconLabel(QStringLiteral("expand_more"), AppColorRole::muted, 20, box));
    customerBox_ =
        new AppTappable([this] { guarded(this, [this] { state_->pickCustomer(); }); }, box, parent);
    return customerBox_;
}

std::function<void()> PosScreen::onLine(void (PosScreenState::*action)(int), int index) {
    return [this, action, index] {
        guarded(this, [this, action, index] { (*state_.*action)(index); });
    };
}

void PosScreen::submitScan() {
    const QPointer<PosScreen> alive(this);
    guarded(this, [this] { state_->onScan(search_->text()); });
    if (alive)
        search_->setFocus(Qt::OtherFocusReason);
}

void PosScreen::redraw() {
    stack_->setCurrentIndex(state_->loading() ? 0 : state_->registerOpen() ? 1 : 2);
    const std::optional<Customer>& customer = state_->customer();
    customerName_->setText(customer ? customer->name : Customer::kDefaultName);
    fiscal_->setVisible(state_->business().sarConfigured());
    fiscal_->setText(FiscalChoiceDialog::buttonLabel(*state_));
    redrawLines();
    total_->setText(Money::format(state_->total()));
}

void PosScreen::redrawLines() {
    clearLayout(linesLayout_);
    rows_.clear();
    const QList<CartLine>& cart = state_->cart();
    for (int i = 0; i < cart.size(); ++i) {
        const CartLine& line = cart.at(i);
        if (i > 0)
            linesLayout_->addWidget(new AppDivider);
        const bool hasUnits = line.product.id && state_->idsWithUnits().contains(*line.product.id);
        CartLineRow::Actions actions{
            [this, i](double step) {
                guarded(this, [this, i, step] { state_->changeQty(i, step); });
            },
            onLine(&PosScreenState::editQty, i), onLine(&PosScreenState::pickPrice, i),
            onLine(&PosScreenState::pickUnit, i), onLine(&PosScreenState::removeLine, i)};
        auto* row = new CartLineRow(line, hasUnits, std::move(actions));
        rows_.append(row);
        linesLayout_->addWidget(row);
    }
}
