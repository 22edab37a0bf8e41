#pragma once

#include "ui/shared/pages/module_page.h"
#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppCardGrid;
class AppPrimaryButton;
class QLineEdit;
class QVBoxLayout;
struct ListNameAsk;

// How a change of a named-list page that did not go through is told.
struct NamedListRefusals {
    // The list already had the name, with the repository's sentence; none:
    // as any other failure.
    std::function<void(const QString& refusal)> taken = {};
    // Any other failure; none: "No se pudo guardar: " and its sentence.
    std::function<void(const QString& sentence)> failed = {};
};

// The frame of a module page that lists what the shop keeps (categories,
// brands, units, variants, batches, expenses): a scrolling column under the
// page's header and its add button, the content in place of the busy bar once
// the first read is back, a reload when the shell shows the module again, and
// the page's changes, each followed by a reload and its toast. The page itself
// brings what is its own: its texts, its reads, its list and its actions.
class NamedListPage : public ModulePage {
    Q_OBJECT
public:
    // What the header says and what its button does.
    struct Header {
        QString moduleLabel;
        QString icon;
        // None: the module's label.
        QString title = {};
        QString subtitle;
        QString addIcon = QStringLiteral("add");
        QString addText;
        AppInk ink = AppColorRole::accent;
    };

    AppPrimaryButton* addButton() const { return addButton_; }
    // The page's figure tiles; null on a page without them.
    AppCardGrid* tiles() const { return tiles_; }

protected:
    NamedListPage(const Header& header, std::function<void()> add, QWidget* parent);

    // Adds `widget` at the foot of the page's column.
    void addToColumn(QWidget* widget);
    // Adds the page's content, a column of `widgets` spaced as the page's
    // own, which shows once the first read is back; the column is handed back.
    QVBoxLayout* addContent(const QList<QWidget*>& widgets);
    // The end of the page's constructor: from now on the page follows the
    // shell (`searches` are emptied when it shows the module again), and the
    // first read starts.
    void start(const QList<QLineEdit*>& searches = {});
    // Makes the page's figure tiles, for the page to place: all in one row on
    // a window wider than 820, unless `perRow` says how many go in a row.
    AppCardGrid* makeTiles(std::function<int(int width, int cards)> perRow = {});

    // Runs `apply` off the UI thread; once it went through the page reloads
    // and shows `done` (nothing when empty).
    void change(std::function<void(AppDb&)> apply, const QString& done,
                NamedListRefusals refusals = {});
    // An error toast that always says `sentence`, whatever the refusal was.
    std::function<void(const QString&)> saysError(const QString& sentence);

    // The answer to the confirm dialog; false as well when the page went away
    // while it was open.
    bool confirmed(const QString& question);
    // The name typed in the one-field dialog; none as well when the page went
    // away while it was open.
    std::optional<QString> askedName(const ListNameAsk& ask);

private:
    QVBoxLayout* column_ = nullptr;
    AppPrimaryButton* addButton_ = nullptr;
    AppCardGrid* tiles_ = nullptr;
};
