#pragma once

#include <QByteArray>

#include <optional>

class QWidget;

// The picture of the whole window a problem report may carry, at most
// 1400 pixels wide and never enlarged, as PNG bytes.
class ReportScreenshot {
public:
    static std::optional<QByteArray> capture(QWidget* window);
};
