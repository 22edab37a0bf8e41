#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class FlowLayout;
class QPushButton;

// The catalogue's category filter: "Todas" and then each category that has
// something to show, in rows that wrap. The chosen one is filled.
class CategoryChips : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const std::optional<QString>& category)>;

    explicit CategoryChips(Choose onChoose, QWidget* parent = nullptr);

    // `icons` maps a category name to its icon key.
    void setCategories(const QStringList& categories, const QHash<QString, QString>& icons,
                       const std::optional<QString>& chosen);
    const QList<QPushButton*>& chips() const { return chips_; }

private:
    void build(const QStringList& categories, const QHash<QString, QString>& icons,
               const std::optional<QString>& chosen);
    QPushButton* chip(const QString& text, const QString& icon,
                      const std::optional<QString>& value, bool chosen);

    Choose onChoose_;
    FlowLayout* row_;
    QList<QPushButton*> chips_;
    QStringList shown_;
    QHash<QString, QString> icons_;
    std::optional<QString> chosen_;
    bool built_ = false;
};
