#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

template <typename Layout>
Layout* spaced(QWidget* holder, int spacing, int margin) {
    auto* layout = new Layout(holder);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

QVBoxLayout* columnLayout(QWidget* holder, int spacing, int margin) {
    return spaced<QVBoxLayout>(holder, spacing, margin);
}

QHBoxLayout* rowLayout(QWidget* holder, int spacing, int margin) {
    return spaced<QHBoxLayout>(holder, spacing, margin);
}
