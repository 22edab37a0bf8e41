/*
 * Shows the picture the form state currently points to and lets the user change or clear it. The
 * form state is the only record: the buttons write to it, then `redraw()` brings the labels and
 * the square into line. The square holds no pixmap of its own; it asks for one at each paint,
 * through the same lookup that decides whether "Quitar" is offered.
 */
#include "ui/products/product_picture_row.h"

#include "ui/products/product_form_state.h"
#include "ui/shared/art/product_thumbnail.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList kPictureExtensions = {QStringLiteral("png"),  QStringLiteral("jpg"),
                                        QStringLiteral("jpeg"), QStringLiteral("webp"),
                                        QStringLiteral("bmp"),  QStringLiteral("gif")};

// A file just chosen wins over the stored picture. The result is null when the source taken gives
// no thumbnail, and callers treat that as "no picture".
QPixmap pictureOf(const ProductFormState& state, int side) {
    if (!state.chosenPicture.isEmpty())
        return ProductThumbnail::ofFile(state.chosenPicture, side);
    return ProductThumbnail::of(state.pictureFileName, side);
}

// The square thumbnail, cut to rounded corners, or an image icon on a tint.
class PictureSquare : public QWidget {
public:
    // Keeps a reference to the state, which must therefore outlive the widget.
    PictureSquare(const ProductFormState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setFixedSize(ProductPictureRow::kSide, ProductPictureRow::kSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPixmap picture = pictureOf(state_, width());
        const QRectF area(rect());
        if (picture.isNull()) {
            AppBoxDecoration{AppColorRole::accent, AppInk(AppColorRole::line), 14, 0.08}.paint(
                painter, area);
            AppIcon::paint(painter, area, QStringLiteral("image"),
                           AppTheme::color(AppColorRole::muted), 30);
            return;
        }
        QPainterPath rounded;
        rounded.addRoundedRect(area, 14, 14);
        // The clip has to be set before the pixmap is drawn, or the corners stay square.
        painter.setClipPath(rounded);
        // The thumbnail covers the square; its middle shows.
        const QSizeF size = picture.deviceIndependentSize();
        // Centres by the logical size, so a high-density pixmap lands right too. A 96 by 72
        // thumbnail in the 72 square is drawn at x = (72 - 96) / 2 = -12, losing 12 on each side.
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                           picture);
    }

private:
    const ProductFormState& state_;
};

}  // namespace

ProductPictureRow::ProductPictureRow(ProductFormState& state, QWidget* parent)
    : QWidget(parent), state_(state), thumbnail_(new PictureSquare(state, this)) {
    auto* row = rowLayout(this, 14);
    row->addWidget(thumbnail_);
    // The buttons one over the other beside the picture: both fit a phone.
    auto* actions = new QVBoxLayout;
    actions->setSpacing(4);
    // Made without a label; `redraw()` at the end of the constructor gives it its first one.
    pick_ = appOutlinedButton(
        QString(), [this] { pick(); }, QStringLiteral("add_photo_alternate"), this);
    pick_->setObjectName(QStringLiteral("PickPicture"));
    actions->addWidget(pick_, 0, Qt::AlignLeft);
    remove_ = appTextButton(QStringLiteral("Quitar"), QStringLiteral("delete_outline"),
                            AppColorRole::danger);
    // The factory call takes no parent, so the button is given one here.
    remove_->setParent(this);
    remove_->setObjectName(QStringLiteral("RemovePicture"));
    connect(remove_, &QPushButton::clicked, this, [this] {
        state_.removePicture();
        redraw();
    });
    actions->addWidget(remove_, 0, Qt::AlignLeft);
    row->addLayout(actions);
    row->addStretch(1);
    redraw();
}

// Asks at `kSide`, the width the square paints at, so this answer and the painted picture agree.
bool ProductPictureRow::showsPicture() const {
    return !pictureOf(state_, kSide).isNull();
}

void ProductPictureRow::pick() {
    const QString file =
        FileChooser::openFile(this, QStringLiteral("Elegí la imagen"), kPictureExtensions);
    // With no file picked the state stays as it was.
    if (file.isEmpty())
        return;
    // Only a file that shows as a picture may become one.
    if (ProductThumbnail::ofFile(file, kSide).isNull()) {
        AppToast::error(this, QStringLiteral("Ese archivo no se puede abrir como imagen. "
                                             "Elegí una foto PNG o JPG."));
        // Returning before the state is touched keeps the earlier picture when the file is
        // refused.
        return;
    }
    state_.choosePicture(file);
    redraw();
}

// Call after each change of the picture in the state: nothing here listens to the state by itself.
void ProductPictureRow::redraw() {
    const bool shown = showsPicture();
    pick_->setText(shown ? QStringLiteral("Cambiar imagen") : QStringLiteral("Agregar imagen"));
    remove_->setVisible(shown);
    thumbnail_->update();
}
