/*
 * Keeps the company's logo as the stored file in `bytes` and, per paper width, as a raster to
 * print and a preview. A picked image is shrunk, stored as base64 and handed to `prepare`, which
 * renders both widths on a worker and swaps the caches in under `mutex_`. Two counters drop late
 * results: `imageGeneration_` a shrink overtaken by a newer pick or a load, `rasterGeneration_` a
 * render overtaken by a newer one. A new `widthPercent` shows in the caches only after another
 * `prepare`.
 */
#include "printing/ticket_logo.h"

#include "data/company/local_db.h"
#include "printing/logo_raster.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QtConcurrent>

#include <algorithm>

namespace {

const QString kOn = QStringLiteral("ticket_logo_on");
const QString kWidth = QStringLiteral("ticket_logo_width");
const QString kPng = QStringLiteral("ticket_logo_png");

constexpr int kLado = 1200;
constexpr int kMinWidthPercent = 30;
constexpr int kMaxWidthPercent = 100;

TicketLogo::Shrinker standardShrinker() {
    return [](const QByteArray& picked) {
        return ImageTools::optimizar(picked, QStringLiteral(".png"), kLado);
    };
}

}  // namespace

TicketLogo::Shrinker TicketLogo::shrinker_ = standardShrinker();

QByteArray TicketLogo::escPosFor(int dots) {
    if (!enabled || !hasLogo())
        return {};
    QMutexLocker lock(&mutex_);
    return raster_.value(dots);
}

QImage TicketLogo::previewFor(int dots) {
    if (!hasLogo())
        return {};
    QMutexLocker lock(&mutex_);
    return preview_.value(dots);
}

void TicketLogo::setRaster(int dots, const QByteArray& raster) {
    QMutexLocker lock(&mutex_);
    raster_.insert(dots, raster);
}

void TicketLogo::setShrinker(Shrinker shrinker) {
    // An empty function brings the standard shrinker back.
    shrinker_ = shrinker ? std::move(shrinker) : standardShrinker();
}

int TicketLogo::parseWidth(const QString& stored) {
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    // Text such as "abc" or "70.5" fails the conversion and gives 70; "10" gives 30 and "250"
    // gives 100.
    return ok ? std::clamp(value, kMinWidthPercent, kMaxWidthPercent) : kDefaultWidthPercent;
}

void TicketLogo::load() {
    LocalDb& db = LocalDb::instance();
    enabled = db.getMeta(kOn) == QLatin1String("1");
    widthPercent = parseWidth(db.getMeta(kWidth));
    // Without the abort option Qt skips invalid characters and would hand back damaged bytes.
    const auto decoded = QByteArray::fromBase64Encoding(db.getMeta(kPng).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    bytes = decoded ? *decoded : QByteArray();
    // A shrink still running belongs to the company that was open before.
    ++imageGeneration_;
    prepare().waitForFinished();
}

void TicketLogo::storeImage(const QByteArray& image) {
    LocalDb::instance().setMeta(kPng, QString::fromLatin1(image.toBase64()));
    bytes = image;
}

QFuture<void> TicketLogo::setImage(const QByteArray& picked) {
    // Counted before the empty test, so removing the logo also cancels a shrink still running.
    const int generation = ++imageGeneration_;
    if (picked.isEmpty()) {
        storeImage({});
        return prepare();
    }
    // The continuation runs on the application object's thread, which keeps `bytes` off the
    // worker. `unwrap` flattens the future that `prepare` returns, so the caller's future ends
    // with the rebuild, not with the shrink.
    return shrinker_(picked)
        .then(QCoreApplication::instance(),
              [generation](const ImagenLista& ready) {
                  if (generation != imageGeneration_)
                      return QtFuture::makeReadyFuture();
                  storeImage(ready.bytes);
                  return prepare();
              })
        .unwrap();
}

void TicketLogo::saveSettings() {
    LocalDb& db = LocalDb::instance();
    db.setMeta(kOn, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    db.setMeta(kWidth, QString::number(widthPercent));
}

QFuture<void> TicketLogo::prepare() {
    int generation = 0;
    {
        QMutexLocker lock(&mutex_);
        generation = ++rasterGeneration_;
    }
    // The image and percentage are copied on the calling thread, so the worker does not read the
    // statics while they change.
    return QtConcurrent::run([generation, image = bytes, percent = widthPercent] {
        QHash<int, QByteArray> raster;
        QHash<int, QImage> preview;
        // Without an image both maps stay empty, and swapping them in is what clears a removed
        // logo.
        if (!image.isEmpty()) {
            const QImage picture = QImage::fromData(image);
            for (const int dots : {kNarrowDots, kWideDots}) {
                if (const auto render = LogoRaster::build(picture, dots, percent)) {
                    raster.insert(dots, render->raster);
                    preview.insert(dots, render->preview);
                }
            }
        }
        QMutexLocker lock(&mutex_);
        // Compared under the same lock as the swap, so a newer request cannot slip in between the
        // two.
        if (generation != rasterGeneration_)
            return;
        raster_ = std::move(raster);
        preview_ = std::move(preview);
    });
}
