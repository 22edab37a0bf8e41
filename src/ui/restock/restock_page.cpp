#include "ui/restock/restock_page.h"

RestockPage::RestockPage(QWidget* parent) : QWidget(parent) {}
