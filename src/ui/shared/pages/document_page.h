#pragma once

#include <QWidget>

#include <functional>

class DatabaseTaskLine;
class QBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// A module where a document is written beside the latest ones: a scrolled
// column for the bars and the header, then the form and the recent
// documents, side by side when the page is wide, else one above the other.
class DocumentPage : public QWidget {
    Q_OBJECT
public:
    // Wider than this, the recent documents stand in a column of their own.
    static constexpr int kTwoColumnsAbove = 1040;

    bool twoColumns() const;
    // The first bar added, which follows the page's main jobs.
    QProgressBar* busyBar() const { return busyBar_; }

protected:
    // `gap` parts the column's pieces; with `roomInsideMargins` the width that
    // counts is the page's less its margins.
    DocumentPage(int gap, bool roomInsideMargins, QWidget* parent = nullptr);

    // The scrolled column, for what stands over the columns.
    QVBoxLayout* column() const { return column_; }
    // A bar in the column that turns while `line` works.
    QProgressBar* addBusyBar(const DatabaseTaskLine& line);
    // Reads with `reload` now and whenever the module `label` shows again.
    void followModule(const QString& label, const std::function<void()>& reload);
    // The outlined "Agregar productos" of a header; `add` runs guarded.
    QPushButton* outlinedAddProducts(std::function<void()> add);
    // The page's header in the column, `add` its one button.
    void addHeader(const QString& icon, const QString& title, const QString& subtitle,
                   QPushButton* add);
    // Puts `form` and `recent` in the columns, under what the column holds.
    void addColumns(QWidget* form, QWidget* recent);

    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    int gap_;
    bool roomInsideMargins_;
    QVBoxLayout* column_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
};
