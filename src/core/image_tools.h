#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// A picture ready to store: its encoded bytes and the extension that fits them.
struct ImagenLista {
    QByteArray bytes;
    QString extension;
};

// Shrinking and re-encoding of pictures before they are stored.
class ImageTools {
public:
    static constexpr int kDefaultLado = 900;

    // Runs `optimizarAqui` in a worker thread.
    static QFuture<ImagenLista> optimizar(const QByteArray& bytes, const QString& extension,
                                          int lado = kDefaultLado);
    // `trabajo` on the calling thread; on any failure the given bytes and
    // extension come back unchanged.
    static ImagenLista optimizarAqui(const QByteArray& bytes, const QString& extension,
                                     int lado = kDefaultLado);

    // The synchronous work: decode, shrink so the longer side is at most
    // `lado`, and keep the smallest of PNG/JPEG (PNG when transparent).
    static ImagenLista trabajo(const QByteArray& bytes, const QString& extension, int lado);
};
