#include "ui/pos/pos_screen.h"

#include "core/module_notifiers.h"
#include "core/money.h"
#include "ui/pos/pos_screen_state.h"
#include "ui/pos/pos_widget_prompts.h"
#include "ui/pos/whatsapp_order_button.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_search_field.h"
#include "ui/shared/guarded.h"
#include "ui/shared/module_refresh.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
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

    connect(state_.get(), &PosScreenState::changed, this, &PosScreen::redraw);
    connect(state_.get(), &PosScreenState::searchCleared, search_, &QLineEdit::clear);
    new ModuleRefresh(this, kModuleLabel, [this] { state_->load(); }, {search_});
    connect(&kNewOrderName(), &NotifierBase::changed, this,
            [this] { guarded(this, [this] { state_->nombreDesdeSalon(); }); });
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
    column->addLayout(top);
    lines_ = new QListWidget(sale);
    lines_->setFocusPolicy(Qt::NoFocus);
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(lines_, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(new AppLabel(QStringLiteral("Total"), {16, 600, AppColorRole::muted}, sale));
    footer->addStretch();
    total_ = new AppLabel(QString(), {22, 800}, sale);
    footer->addWidget(total_);
    column->addLayout(footer);
    return sale;
}

void PosScreen::submitScan() {
    const QPointer<PosScreen> alive(this);
    guarded(this, [this] { state_->onScan(search_->text()); });
    if (alive)
        search_->setFocus(Qt::OtherFocusReason);
}

void PosScreen::redraw() {
    stack_->setCurrentIndex(state_->loading() ? 0 : 1);
    lines_->clear();
    for (const CartLine& line : state_->cart())
        lines_->addItem(PosScreenState::trimQty(line.qty) + QStringLiteral(" × ") +
                        line.displayName() + QStringLiteral("   ") + Money::format(line.total()));
    total_->setText(Money::format(state_->total()));
}
