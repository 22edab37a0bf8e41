#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;

// A category filter: "Todas" (or the page's word for all) and then each
// category, the chosen one filled. The chips wrap into rows or, on a page
// with little room to spare, run in one row that scrolls sideways.
class CategoryChips : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const std::optional<QString>& category)>;
    enum class Overflow { wrap, scroll };

    explicit CategoryChips(Choose onChoose, QWidget* parent = nullptr)
        : CategoryChips(std::move(onChoose), QStringLiteral("Todas"), Overflow::wrap, parent) {}
    CategoryChips(Choose onChoose, const QString& allLabel, Overflow overflow,
                  QWidget* parent = nullptr);

    // `icons` maps a category name to its icon key.
    void setCategories(const QStringList& categories, const QHash<QString, QString>& icons,
                       const std::optional<QString>& chosen);
    const QList<QPushButton*>& chips() const { return chips_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitScrollerHeight();
    void build(const QStringList& categories, const QHash<QString, QString>& icons,
               const std::optional<QString>& chosen);
    QPushButton* chip(const QString& text, const QString& icon, const std::optional<QString>& value,
                      bool chosen);

    Choose onChoose_;
    QString allLabel_;
    QLayout* row_;
    QScrollArea* scroller_ = nullptr;
    QList<QPushButton*> chips_;
    QStringList shown_;
    QHash<QString, QString> icons_;
    std::optional<QString> chosen_;
    bool built_ = false;
};
