#pragma once

#include "support/wait_until.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class AppDataListView;
class AppModalOverlay;
class QAbstractButton;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QString;
class QWidget;

// Switches the theme and applies it to the whole application, as the root does.
void applyKitTheme(bool dark);

// Runs `act` on the next kit dialog that opens (other than `besides`, a
// dialog already open below it), while the call under test waits in the
// dialog's event loop.
void whenDialogOpens(std::function<void(AppModalOverlay*)> act, const QWidget* besides = nullptr);
// Drops every wait of `whenDialogOpens` that has not seen its dialog yet.
void forgetDialogWaits();

// A shown top-level window of the given size to place controls in.
QWidget* showHost(QWidget* content, int width, int height);

// `content` as the central widget of a shown main window of that size, with
// the window controls attached, as the sign-in gate puts the shell. The
// caller owns the window.
QMainWindow* showInMainWindow(QWidget* content, int width, int height);

// Delivers what layouts and queued re-placements posted, round after round,
// so that a check of sizes does not depend on how fast the machine runs.
void settleLayouts();

// The visible push button under `parent` that reads `text`, or null.
QPushButton* buttonWithText(QWidget* parent, const QString& text);

// The visible button under `parent` whose tooltip is `tooltip` (row actions), or null.
QAbstractButton* rowActionWithTip(QWidget* parent, const QString& tooltip);

// Where a screenshot named `name` goes: <build>/tests/gallery/<name>-light.png or -dark.png.
QString galleryPath(const QString& name, bool dark);

// Closes every top-level window and lets deferred deletions run.
void closeAllWindows();

// The folder of the pictures tests render (<build>/tests/gallery), created.
QString galleryDir();

// The window sizes every gallery checks: the common till screen (1366 x 768,
// "wide"), a small laptop (1024 x 768, "laptop") and a phone (390 x 844, "phone").
struct GallerySize {
    QString name;
    QSize size;
};
const QList<GallerySize>& gallerySizes();

// Runs `shoot` in the light and then the dark theme, at 1366 x 768, 1024 x 768 and at
// phone width (390 x 844), with the end of the picture's file name
// ("wide-light.png", "phone-dark.png", ...). Leaves the light theme on.
void forEachGalleryShot(const std::function<void(const QString& suffix, QSize size)>& shoot);
// The same over other sizes.
void forEachGalleryShot(const QList<GallerySize>& sizes,
                        const std::function<void(const QString& suffix, QSize size)>& shoot);
// The kit's sizes and a window 480 wide (480 x 800, "480"), between the laptop and the phone.
QList<GallerySize> gallerySizesWith480();

// The message of the newest toast on screen, or empty.
QString newestToast();
// Every text a user reads in the widget, one label per line: a shortened
// label's whole text, rich text as plain, icons left out.
QString visibleTexts(QWidget* widget);

// Each figure tile (`AppStatCard`) under `within`, as "label, caption: value".
QStringList statCardFigures(QWidget* within);
// Clicks action `action` (0 the leftmost) of the `actions` drawn at the end of row `row`.
void clickListAction(AppDataListView* list, int row, int action, int actions);

// One notch of the mouse wheel over the middle of `widget`, away from the
// user when `up`, delivered the way the window system delivers it: the focus
// policies apply and what `widget` leaves goes on to its parents.
void rollWheelOver(QWidget* widget, bool up = false);

// Clears the field and types `text` into it key by key, as a user would.
void retypeField(QLineEdit* field, const QString& text);
// The sentence shown under a field of the kit, empty when none.
QString errorUnder(QLineEdit* field);
