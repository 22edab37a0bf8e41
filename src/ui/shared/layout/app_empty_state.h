#pragma once

#include <QWidget>

// The placeholder of an empty list: muted icon in a soft circle, a title and
// an optional subtitle, centred.
class AppEmptyState : public QWidget {
    Q_OBJECT
public:
    AppEmptyState(const QString& icon, const QString& title, const QString& subtitle = {},
                  QWidget* parent = nullptr);

    // What a product search that found nothing shows.
    static AppEmptyState* noMatches();
};
