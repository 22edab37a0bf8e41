/*
 * Creates column and row layouts through one template, which installs the layout on the holder and
 * replaces the style's default margins and spacing with the given ones. The holder owns the result
 * and must not have a layout already.
 */
#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The single `margin` overloads also end here, with the same value on all four sides.
template <typename Layout>
Layout* spaced(QWidget* holder, int spacing, const QMargins& margins) {
    auto* layout = new Layout(holder);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* columnLayout(QWidget* holder, int spacing, int margin) {
    return spaced<QVBoxLayout>(holder, spacing, {margin, margin, margin, margin});
}

QVBoxLayout* columnLayout(QWidget* holder, int spacing, const QMargins& margins) {
    return spaced<QVBoxLayout>(holder, spacing, margins);
}

QHBoxLayout* rowLayout(QWidget* holder, int spacing, int margin) {
    return spaced<QHBoxLayout>(holder, spacing, {margin, margin, margin, margin});
}

QHBoxLayout* rowLayout(QWidget* holder, int spacing, const QMargins& margins) {
    return spaced<QHBoxLayout>(holder, spacing, margins);
}
