#include "ui/batches/batches_page.h"

BatchesPage::BatchesPage(QWidget* parent) : QWidget(parent) {}
