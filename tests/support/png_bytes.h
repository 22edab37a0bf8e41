#pragma once

#include <QByteArray>

class QImage;

// The PNG file of `image`.
QByteArray pngBytesOf(const QImage& image);

// A logo-sized picture (120 x 60, black) as a PNG file.
QByteArray smallLogoPng();
