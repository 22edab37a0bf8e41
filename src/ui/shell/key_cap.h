#pragma once

#include <QString>

class QLabel;

// A key drawn as a small cap ("Ctrl", "K", "Esc") in hints of keyboard use.
QLabel* keyCap(const QString& key);
