/*
 * Starts from the application's default font and changes just size and weight.
 */
#include "ui/shared/theme/pixel_font.h"

QFont pixelFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
