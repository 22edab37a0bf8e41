/*
 * Paints the first page of an invoice into an off-screen image and puts that image on the widget
 * with rounded corners. paintEvent and paintedTexts both make a blank sheet and hand it to
 * paintSheet, so the lines reported come from the same painting the screen gets, at another scale.
 * Layout, data and paper size are members that setContent replaces together before asking for a
 * repaint; no image is kept between paints.
 */
#include "ui/invoice_designer/invoice_preview.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;

// A white sheet of the page's proportions, `width` device pixels wide, whose
// fonts are measured at 72 dots an inch like the PDF's.
QImage blankSheet(int width, bool halfLetter, qreal pixelRatio) {
    const QSizeF page = InvoicePainter::pageSize(halfLetter);
    // Rounded to the nearest pixel. The clamps to 1 below cover a widget that has no width yet,
    // since a QImage with a zero side is null and can't be painted on.
    const int height = static_cast<int>(std::lround(width * page.height() / page.width()));
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    // 72 / 0.0254 = 2834.6, stored as 2835 because QImage takes whole dots per metre.
    const int dotsPerMetre =
        static_cast<int>(std::lround(InvoicePainter::kDotsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    return image;
}

}  // namespace

InvoicePreview::InvoicePreview(InvoiceLayout layout, InvoiceData data, bool halfLetter,
                               QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), data_(std::move(data)), halfLetter_(halfLetter) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 41));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(18);
    setGraphicsEffect(shadow);
}

void InvoicePreview::setContent(const InvoiceLayout& layout, const InvoiceData& data,
                                bool halfLetter) {
    const bool resized = halfLetter != halfLetter_;
    layout_ = layout;
    data_ = data;
    halfLetter_ = halfLetter;
    // The height for a given width depends on the paper, so the parent layout has to ask again;
    // new content on the same paper only needs the repaint.
    if (resized)
        updateGeometry();
    update();
}

int InvoicePreview::heightForWidth(int width) const {
    const QSizeF page = InvoicePainter::pageSize(halfLetter_);
    return static_cast<int>(std::lround(width * page.height() / page.width()));
}

QSize InvoicePreview::sizeHint() const {
    const int width = static_cast<int>(InvoicePainter::kPageWidth);
    return {width, heightForWidth(width)};
}

QList<InvoicePainter::Text> InvoicePreview::paintSheet(QImage& image) const {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The logical width is used because QPainter already applies the image's pixel ratio: 600
    // pixels at ratio 2 count as 300 here, and dividing 600 would draw everything twice too large.
    const double scale = image.deviceIndependentSize().width() / InvoicePainter::kPageWidth;
    painter.scale(scale, scale);
    const double pageHeight = InvoicePainter::pageSize(halfLetter_).height();
    // Later pages are painted below the sheet, where the image ends.
    QList<InvoicePainter::Text> texts =
        InvoicePainter(data_, layout_, halfLetter_).paint(painter, [&] {
            painter.translate(0, pageHeight);
        });
    // The painter also reports the lines of later pages, which fell outside the image.
    texts.removeIf([](const InvoicePainter::Text& text) { return text.page > 0; });
    return texts;
}

QList<InvoicePainter::Text> InvoicePreview::paintedTexts() const {
    QImage image = blankSheet(static_cast<int>(InvoicePainter::kPageWidth), halfLetter_, 1);
    return paintSheet(image);
}

QStringList InvoicePreview::texts() const {
    QStringList texts;
    for (const InvoicePainter::Text& text : paintedTexts())
        texts << text.text;
    return texts;
}

void InvoicePreview::paintEvent(QPaintEvent*) {
    const qreal pixelRatio = devicePixelRatioF();
    QImage sheet =
        blankSheet(static_cast<int>(std::lround(width() * pixelRatio)), halfLetter_, pixelRatio);
    paintSheet(sheet);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), sheet.deviceIndependentSize()), 4, 4);
    painter.setClipPath(outline);
    painter.drawImage(QPointF(0, 0), sheet);
}
