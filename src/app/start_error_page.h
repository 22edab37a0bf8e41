#pragma once

#include <QWidget>

// What the window shows when the company could not be opened at start-up:
// what happened and where the data folder is, instead of an empty window.
class StartErrorPage : public QWidget {
    Q_OBJECT
public:
    StartErrorPage(const QString& companyName, const QString& reason, QWidget* parent = nullptr);
};
