/*
 * Draws one inventory count as a row that can be tapped, with a delete action of its own. The
 * constructor builds each part once, and phoneChanged then only arranges those same widgets, side
 * by side or stacked. The progress and balance parts exist together or not at all, depending on
 * whether a summary was given. The balance labels are also kept in a list, which serves both their
 * alignment and the reading back of their texts.
 */
#include "ui/audits/audit_tile.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

namespace {

// Fixed widths for the wide layout, so progress and balance line up from one tile to the next
// whatever their texts.
constexpr int kProgressWidth = 150;
constexpr int kBalanceWidth = 130;

AppColorRole statusRole(const InventoryAudit& audit) {
    return audit.isOpen() ? AppColorRole::warning : AppColorRole::teal;
}

}  // namespace

AuditTile::AuditTile(const InventoryAudit& audit, const std::optional<AuditSummary>& summary,
                     std::function<void()> onOpen, std::function<void()> onDelete, QWidget* parent)
    : AppResponsiveWidget(parent), audit_(audit), summary_(summary), onOpen_(std::move(onOpen)) {
    setCursor(Qt::PointingHandCursor);
    mark_ = statusMark();
    title_ = titleBlock();
    if (summary_) {
        progress_ = progressBlock();
        balance_ = balanceBlock();
    }
    delete_ = new AppRowAction(QStringLiteral("delete_outline"), QStringLiteral("Eliminar"),
                               AppColorRole::danger, std::move(onDelete));
    // Gives the tile its first layout, the wide one. It must come after the parts are built, since
    // phoneChanged places them; called from a constructor, it runs this class's own version.
    phoneChanged(false);
}

QWidget* AuditTile::statusMark() const {
    auto* mark =
        new QLabel(audit_.isOpen() ? QStringLiteral("pending") : QStringLiteral("verified"));
    mark->setFont(AppIcon::font(26));
    mark->setFixedSize(32, 32);
    mark->setAlignment(Qt::AlignCenter);
    // The lambda holds its own copy of the role, so restyling the mark does not read the tile.
    AppTheme::follow(mark, [mark, role = statusRole(audit_)] {
        mark->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::color(role))));
    });
    return mark;
}

QWidget* AuditTile::titleBlock() const {
    auto* block = new QWidget;
    auto* column = columnLayout(block, 3);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new AppLabel(audit_.reference, {15, 700}));
    top->addWidget(
        new AppPill(audit_.isOpen() ? QStringLiteral("En proceso") : QStringLiteral("Completada"),
                    statusRole(audit_)));
    top->addStretch();
    column->addLayout(top);
    // Name and user are left out when empty, so the joined line has no separator with nothing
    // beside it; the start date is always there.
    QStringList facts;
    if (!audit_.name.isEmpty())
        facts << audit_.name;
    facts << audit_.startedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!audit_.userName.isEmpty())
        facts << audit_.userName;
    auto* line = new AppLabel(facts.join(QStringLiteral("  ·  ")), {13, 400, AppColorRole::muted});
    line->setObjectName(QStringLiteral("auditFacts"));
    line->setWordWrap(true);
    line->setKeepsEveryLine(true);
    column->addWidget(line);
    if (!audit_.categories.isEmpty()) {
        auto* categories = everyLineLabel(QStringLiteral("Categorías: ") + audit_.categories,
                                          {12.5, 400, AppColorRole::muted});
        column->addWidget(categories);
    }
    return block;
}

QWidget* AuditTile::progressBlock() {
    auto* block = new QWidget;
    auto* column = columnLayout(block, 6);
    progressLabel_ = new AppLabel(progressText(), {12.5, 600, AppColorRole::muted});
    column->addWidget(progressLabel_);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    // A QProgressBar with the range 0 to 0 shows a busy animation. A count with no products
    // therefore gets the range 0 to 1 and the value 0, which draws an empty bar.
    bar_->setRange(0, std::max(summary_->total, 1));
    bar_->setValue(summary_->total == 0 ? 0 : summary_->counted);
    AppTheme::follow(bar_, [bar = bar_, role = statusRole(audit_)] {
        bar->setStyleSheet(
            QStringLiteral("QProgressBar { border: none; border-radius: 3px; background: %1; }"
                           "QProgressBar::chunk { border-radius: 3px; background: %2; }")
                .arg(AppTheme::css(AppTheme::color(AppColorRole::line)),
                     AppTheme::css(AppTheme::color(role))));
    });
    column->addWidget(bar_);
    return block;
}

// Needs a summary, which it dereferences unchecked; the constructor calls it only when there is
// one. Two shortages worth 50 and one surplus give three lines: the shortages, the surplus and the
// value with a minus sign before it.
QWidget* AuditTile::balanceBlock() {
    auto* block = new QWidget;
    balanceColumn_ = columnLayout(block, 2);
    const AuditSummary& s = *summary_;
    if (s.shortages > 0)
        addBalanceLine(countOf(s.shortages, QStringLiteral("faltante")), AppColorRole::danger);
    if (s.surpluses > 0)
        addBalanceLine(countOf(s.surpluses, QStringLiteral("sobrante")), AppColorRole::teal);
    if (s.shortageValue > 0)
        addBalanceLine(QStringLiteral("−") + Money::format(s.shortageValue), AppColorRole::muted);
    if (s.shortages == 0 && s.surpluses == 0)
        addBalanceLine(s.counted > 0 ? QStringLiteral("Todo cuadra") : QStringLiteral("Sin contar"),
                       AppColorRole::muted);
    return block;
}

// Muted lines get the normal weight and coloured ones bold. The label must join balanceLabels_
// too, or phoneChanged would not align it and balanceLines would miss it.
void AuditTile::addBalanceLine(const QString& text, AppColorRole role) {
    auto* line = new AppLabel(text, {13, role == AppColorRole::muted ? 400 : 700, role});
    balanceLabels_.append(line);
    balanceColumn_->addWidget(line);
}

QString AuditTile::progressText() const {
    if (!summary_)
        return {};
    return QStringLiteral("%1 de %2 contados").arg(summary_->counted).arg(summary_->total);
}

QStringList AuditTile::balanceLines() const {
    QStringList lines;
    for (const AppLabel* label : balanceLabels_)
        lines << label->fullText();
    return lines;
}

void AuditTile::phoneChanged(bool phone) {
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alive, so the parts can be placed again; on the first call layout_ is null and the
    // delete does nothing.
    delete layout_;
    const Qt::Alignment balanceAlign = phone ? Qt::AlignLeft : Qt::AlignRight;
    for (AppLabel* label : std::as_const(balanceLabels_))
        label->setAlignment(balanceAlign | Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->setSpacing(phone ? 8 : 14);
    top->addWidget(mark_, 0, Qt::AlignTop);
    top->addWidget(title_, 1);
    if (phone) {
        top->addWidget(delete_, 0, Qt::AlignTop);
        auto* column = columnLayout(this, 10, QMargins(0, 10, 0, 10));
        column->addLayout(top);
        for (QWidget* part : {progress_, balance_}) {
            // Without a summary both parts are null.
            if (!part)
                continue;
            // The wide layout fixes the width, which sets minimum and maximum alike. Both have to
            // be released here, or a part would keep its 150 or 130 pixels on the phone.
            part->setMinimumWidth(0);
            part->setMaximumWidth(QWIDGETSIZE_MAX);
            column->addWidget(part);
        }
        layout_ = column;
        return;
    }
    top->setContentsMargins(0, 10, 0, 10);
    // Testing progress_ covers balance_ as well, because the constructor makes the two together.
    if (progress_) {
        progress_->setFixedWidth(kProgressWidth);
        top->addWidget(progress_, 0, Qt::AlignVCenter);
        balance_->setFixedWidth(kBalanceWidth);
        top->addWidget(balance_, 0, Qt::AlignVCenter);
    }
    top->addWidget(delete_, 0, Qt::AlignVCenter);
    setLayout(top);
    layout_ = top;
}

void AuditTile::mousePressEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that accepted the press. Other buttons are ignored here,
    // so their press goes on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

// The tap counts on release and only inside the tile, so sliding off before letting go cancels it.
// An empty onOpen_ makes the tap do nothing.
void AuditTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onOpen_)
        onOpen_();
}
