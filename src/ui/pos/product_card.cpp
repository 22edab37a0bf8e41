/*
 * Builds and paints one card of the selling catalogue. The constructor keeps a snapshot of the
 * product's data and builds the children from it once: the picture with its pills, then name,
 * chips and price. No setter changes them afterwards, so a new price or selection needs a new
 * card. Decorative children are transparent to the mouse, which lets a press fall through to the
 * card and its tap callback, while chips with an action keep their own taps. badge() and
 * shownPrice() decide what is shown, apart from any painting.
 */
#include "ui/pos/product_card.h"

#include "core/app_paths.h"
#include "core/money.h"
#include "data/catalogue/promotions.h"
#include "data/settings/business_kind.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <cmath>

namespace {

// badge() compares the item word with this exactly, case included; any other word gets the combo
// wording.
const QString kPlato = QStringLiteral("plato");
constexpr int kRadius = 12;

// Takes fractional pixel sizes and rounds them, so 12.5 becomes 13. The floor of 1 is there
// because QFont does not accept a pixel size of zero or less.
QFont fontOf(double px, bool bold) {
    QFont font;
    font.setPixelSize(qMax(1, qRound(px)));
    font.setBold(bold);
    return font;
}

// A picture scaled to fit whole inside the label, or an icon centred in it.
class CardPicture : public QLabel {
public:
    explicit CardPicture(QPixmap picture, QString icon)
        : picture_(std::move(picture)), icon_(std::move(icon)) {
        setMinimumSize(40, 40);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A null pixmap stands both for no picture and for a file that could not be loaded. The
        // icon then takes a third of the shorter side: 20 in a 90x60 label.
        if (picture_.isNull()) {
            painter.fillRect(rect(), AppTheme::tint(AppTheme::color(AppColorRole::muted), 0.08));
            AppIcon::paint(painter, rect(), icon_, AppTheme::color(AppColorRole::muted),
                           qMin(width(), height()) / 3);
            return;
        }
        // Scaled in device pixels and measured back in logical ones, so the picture stays sharp on
        // high-density screens. At ratio 2, a 400x200 picture in a 100x100 label is scaled to
        // 200x100, shown as 100x50 and placed at y = 25.
        const QPixmap scaled = picture_.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
        const QSizeF shown = QSizeF(scaled.size()) / devicePixelRatioF();
        const QPointF at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.drawPixmap(QRectF(at, shown), scaled, scaled.rect());
    }

private:
    QPixmap picture_;
    QString icon_;
};

// The name in at most two lines, cut with an ellipsis at the width it is given,
// so that a card narrower than its preset's widest still shows it whole.
class CardName : public QLabel {
public:
    explicit CardName(QString name) : name_(std::move(name)) {
        // Ignored keeps the full name's width out of the layout, so a long name cannot force the
        // card wider. The width the label is given then decides the cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setText(name_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The cut starts from the whole name_, not from the text on show, so a label that grows
        // gets its words back. Setting the text only when it differs avoids asking for another
        // layout pass for nothing.
        const QString cut = twoLines(width());
        if (cut != text())
            setText(cut);
    }

private:
    // Fills the first line word by word while it fits, then puts the remaining words on the
    // second, elided at the same width. If "Café molido" fits and "Café molido oscuro" does not,
    // the second line starts at "oscuro".
    QString twoLines(int width) const {
        const QFontMetrics metrics(font());
        if (metrics.horizontalAdvance(name_) <= width)
            return name_;
        const QStringList words = name_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString first;
        qsizetype used = 0;
        for (; used < words.size(); ++used) {
            const QString longer =
                first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
            if (metrics.horizontalAdvance(longer) > width)
                break;
            first = longer;
        }
        // Not even the first word fits, so there is no place to break: the name becomes a single
        // elided line.
        if (first.isEmpty())
            return metrics.elidedText(name_, Qt::ElideRight, width);
        const QString rest = words.mid(used).join(QLatin1Char(' '));
        return first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
    }

    QString name_;
};

// A presentation chip painted whole: built on every search, a card stays cheap
// without a style sheet of its own.
class CardChip : public QWidget {
public:
    struct Look {
        QColor ink;
        QColor fill;
        QColor border;
    };

    CardChip(QString text, QFont font, Look look)
        : text_(std::move(text)), font_(std::move(font)), look_(look) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Text plus padding plus one pixel of border on each side: a text 30 wide gives 30 + 2 * (7 +
    // 1) = 46. Under the Fixed policy the layout neither stretches nor squeezes this size, so a
    // change here also changes the height of the chips row.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font_);
        return {metrics.horizontalAdvance(text_) + 2 * (kPadX + 1),
                metrics.height() + 2 * (kPadY + 1)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(look_.border);
        painter.setBrush(look_.fill);
        // The half-pixel inset centres the one-pixel border on whole pixels. Without it
        // antialiasing would smear the line over two pixels and part of it would fall outside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        painter.setFont(font_);
        painter.setPen(look_.ink);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    static constexpr int kPadX = 7;
    static constexpr int kPadY = 1;
    static constexpr qreal kRadius = 7;

    QString text_;
    QFont font_;
    Look look_;
};

// The add-to-cart square under the price.
class CartButton : public QWidget {
public:
    CartButton(QSize size, QPixmap icon) : icon_(std::move(icon)) {
        setFixedSize(size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::color(AppColorRole::accent));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        // QPixmap::size() counts device pixels; dividing by the ratio gives the logical size that
        // the centring needs.
        const QSizeF shown = QSizeF(icon_.size()) / icon_.devicePixelRatio();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                           icon_);
    }

private:
    QPixmap icon_;
};

// Every card of a size shows the same white cart: drawn once.
QPixmap cartIcon(int size) {
    // The size is part of the key, so cards of different densities do not pick up each other's
    // icon. QPixmapCache may drop entries when it is full; a miss just draws the icon again.
    const QString key = QStringLiteral("product-card-cart-%1").arg(size);
    QPixmap icon;
    if (!QPixmapCache::find(key, &icon)) {
        icon = AppIcon::pixmap(QStringLiteral("add_shopping_cart"), Qt::white, size);
        QPixmapCache::insert(key, icon);
    }
    return icon;
}

}  // namespace

ProductCard::ProductCard(Data data, std::function<void()> onTap, UnitAction onUnit, QWidget* parent)
    : TapSurface(parent),
      data_(std::move(data)),
      onTap_(std::move(onTap)),
      onUnit_(std::move(onUnit)) {
    setCursor(Qt::PointingHandCursor);
    // The height is fixed while the width only has a ceiling. The picture is the one child with a
    // stretch, so it gets the height the texts leave, and any row added to the texts makes it
    // smaller.
    setFixedHeight(data_.density.cardHeight);
    setMaximumWidth(data_.density.maxCardWidth);
    auto* column = columnLayout(this, 0);
    column->addWidget(fotoConInsignias(), 1);
    column->addWidget(textos());
}

// The first case that matches wins. Stocked products show their stock and services their label;
// the rest depend on the servings: unknown gives "Receta" or "Combo", zero or less a warning, and
// more the count. With 5 servings a "plato" reads "Alcanza para 5", anything else "Se pueden armar
// 5".
ProductCardBadge ProductCard::badge(const Product& product, std::optional<qint64> servings,
                                    const QString& itemWord) {
    if (product.type == Product::kTypeProduct) {
        // The exact stock is tested, and only the number shown is rounded, halves away from zero:
        // 2.5 reads "3".
        if (product.stock <= 0)
            return {QStringLiteral("Sin stock"), AppColorRole::danger};
        return {QString::number(std::llround(product.stock)), AppColorRole::success};
    }
    if (product.isService())
        return {QStringLiteral("Servicio"), AppColorRole::accent};
    const bool plato = itemWord == kPlato;
    if (!servings) {
        return {plato ? QStringLiteral("Receta") : QStringLiteral("Combo"), AppColorRole::accent};
    }
    if (*servings <= 0)
        return {QStringLiteral("No alcanza"), AppColorRole::danger};
    const QString lead = plato ? QStringLiteral("Alcanza para") : QStringLiteral("Se pueden armar");
    return {lead + QLatin1Char(' ') + QString::number(*servings), AppColorRole::accent};
}

// An id that is not among the units gives none, just as no selection does, and shownPrice() then
// stays with the price of the base unit.
std::optional<ProductUnit> ProductCard::unidad() const {
    if (!data_.selectedUnitId)
        return std::nullopt;
    for (const ProductUnit& unit : data_.units) {
        if (unit.id == *data_.selectedUnitId)
            return unit;
    }
    return std::nullopt;
}

// Starts from the promotion's price if there is one, otherwise from the product's. A chosen unit
// with a price of its own replaces that amount; one without multiplies it by its factor. With a
// base price of 10, a promotion at 8 and a factor of 12, the card shows 96.
ProductCardPrice ProductCard::shownPrice() const {
    const Product& product = data_.product;
    const auto best =
        Promotions::best(product.category, data_.priceLevel, product.id.value_or(0), product.price);
    ProductCardPrice result;
    result.shown = best ? best->price : product.price;
    if (const auto unit = unidad()) {
        result.shown = unit->price > 0 ? unit->price : result.shown * unit->factor;
    }
    if (best)
        result.struck = product.price;
    return result;
}

void ProductCard::tapped() {
    // Calling an empty std::function throws, so a card built without a callback has to be caught
    // here.
    if (onTap_)
        onTap_();
}

void ProductCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(AppTheme::color(AppColorRole::line));
    painter.setBrush(AppTheme::color(AppColorRole::surface));
    painter.drawRoundedRect(area, kRadius, kRadius);
}

// Picture and pills share a single grid cell: the picture fills it and the pills sit in its top
// corners, status on the right and promotion on the left. Later siblings are drawn over earlier
// ones, so the picture must be added first.
QWidget* ProductCard::fotoConInsignias() {
    auto* top = new QWidget;
    top->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* grid = new QGridLayout(top);
    const int m = data_.density.photoMargin;
    grid->setContentsMargins(m, m, m, m);
    grid->addWidget(productImage(), 0, 0);

    const ProductCardBadge status =
        badge(data_.product, data_.servings, BusinessKind::current().shop.item);
    auto* statusPill = new AppPill(status.text, status.role);
    statusPill->setObjectName(QStringLiteral("estado"));
    grid->addWidget(statusPill, 0, 0, Qt::AlignTop | Qt::AlignRight);

    // The pill has its own lookup, separate from the best() call in shownPrice(); it only names
    // the promotion and has no effect on the amount.
    const auto promo = Promotions::advertised(data_.product.category, data_.priceLevel,
                                              data_.product.id.value_or(0));
    if (promo) {
        auto* promoPill =
            new AppPill(promo->shortLabel(), AppColorRole::success, QStringLiteral("local_offer"));
        promoPill->setObjectName(QStringLiteral("promocion"));
        grid->addWidget(promoPill, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    return top;
}

// Without a file the icon follows the kind of product. A file that exists by name but does not
// load gets the generic "widgets" icon, whatever the kind.
QWidget* ProductCard::productImage() {
    const Product& product = data_.product;
    const QString icon = product.isService() ? QStringLiteral("build")
                         : product.isCombo() ? QStringLiteral("inventory_2")
                                             : QStringLiteral("widgets");
    const QString file = AppPaths::imageFile(product.imagePath);
    if (file.isEmpty())
        return new CardPicture({}, icon);
    const QPixmap picture(file);
    return new CardPicture(picture, picture.isNull() ? QStringLiteral("widgets") : icon);
}

QWidget* ProductCard::textos() {
    const PosDensity& d = data_.density;
    auto* box = new QWidget;
    auto* column = columnLayout(
        box, 4, QMargins(d.sideMargin, d.bottomMargin / 2, d.sideMargin, d.bottomMargin));

    auto* name = new CardName(data_.product.name);
    name->setObjectName(QStringLiteral("nombre"));
    name->setFont(fontOf(d.nameFontSize, true));
    name->setToolTip(data_.product.name);
    column->addWidget(name);

    // For a service there is no row at all, so the null must be checked before adding it.
    if (QWidget* chips = presentationsRow())
        column->addWidget(chips);
    column->addWidget(priceRow());
    return box;
}

// Puts the base unit first and then one chip per presentation. The base chip reports nullopt and
// has an action only when there are other units to switch back from; the others report their id.
// The highlight is read from data_, so a tap does not move it by itself.
QWidget* ProductCard::presentationsRow() {
    if (data_.product.isService())
        return nullptr;
    auto* row = new QWidget;
    auto* layout = rowLayout(row, 4);
    const bool hasUnits = !data_.units.isEmpty();
    std::function<void()> base;
    if (hasUnits && onUnit_)
        base = [this] { onUnit_(std::nullopt); };
    layout->addWidget(pastilla(data_.product.unit, !data_.selectedUnitId, base));
    for (const ProductUnit& unit : data_.units) {
        std::function<void()> choose;
        if (onUnit_)
            choose = [this, id = unit.id] { onUnit_(id); };
        layout->addWidget(pastilla(unit.name, data_.selectedUnitId == unit.id, choose));
    }
    layout->addStretch();
    // Only a product with presentations can have more chips than fit.
    if (data_.units.isEmpty()) {
        row->setFixedHeight(row->sizeHint().height());
        return row;
    }
    // The scroll bar is hidden and the height pinned to that of the chips, so they slide sideways
    // without taking more room from the card's fixed height.
    auto* scroller = new AppScroller(row, Qt::Horizontal);
    scroller->setObjectName(QStringLiteral("presentaciones"));
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setFixedHeight(row->sizeHint().height());
    return scroller;
}

QWidget* ProductCard::pastilla(const QString& text, bool selected, std::function<void()> action) {
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const CardChip::Look look{
        selected ? AppTheme::textColor(AppColorRole::accent) : AppTheme::color(AppColorRole::muted),
        selected ? AppTheme::tint(accent, 0.16) : QColor(Qt::transparent),
        selected ? accent : AppTheme::color(AppColorRole::line)};
    // fontOf() rounds, so the extra 0.5 takes a chipFontSize of 10 to 11 pixels. The selected chip
    // is bold and can therefore be wider than the same chip unselected.
    auto* label = new CardChip(text, fontOf(data_.density.chipFontSize + 0.5, selected), look);
    auto* chip = new AppTappable(std::move(action), label);
    chip->setObjectName(QStringLiteral("pastilla"));
    chip->setProperty("seleccionada", selected);
    // A chip without a tap of its own lets the press through, so it counts as a tap on the card
    // instead of being lost.
    if (!chip->isTappable())
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return chip;
}

QWidget* ProductCard::priceRow() {
    const PosDensity& d = data_.density;
    const ProductCardPrice price = shownPrice();
    auto* row = new QWidget;
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = rowLayout(row, 6);

    auto* prices = new QVBoxLayout;
    prices->setSpacing(0);
    // Pushes the prices to the bottom, level with the cart button, whether or not there is a
    // struck price above.
    prices->addStretch();
    if (price.struck) {
        auto* struck = new QLabel(Money::format(*price.struck));
        struck->setObjectName(QStringLiteral("precioTachado"));
        QFont font = fontOf(d.priceFontSize * 0.6, false);
        font.setStrikeOut(true);
        struck->setFont(font);
        struck->setStyleSheet(
            QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::color(AppColorRole::muted))));
        prices->addWidget(struck);
    }
    // A struck price is the sign that a promotion applies, so it alone decides the colour, and the
    // "verde" property repeats that choice.
    const AppColorRole role = price.struck ? AppColorRole::success : AppColorRole::accent;
    auto* shown = new AppFitText(Money::format(price.shown), {d.priceFontSize, 700, role});
    shown->setObjectName(QStringLiteral("precio"));
    shown->setProperty("verde", role == AppColorRole::success);
    prices->addWidget(shown);
    layout->addLayout(prices, 1);

    // The icon takes three fifths of the shorter side in whole pixels: a 44x36 button gets 36 * 3
    // / 5 = 21. The button has no action; a tap on it goes through to the card.
    auto* cart = new CartButton(QSize(d.buttonWidth, d.buttonHeight),
                                cartIcon(qMin(d.buttonWidth, d.buttonHeight) * 3 / 5));
    layout->addWidget(cart, 0, Qt::AlignBottom);
    return row;
}
