#pragma once

#include "ui/shell/palette_search.h"
#include "ui/shell/shell_overlay.h"

#include <QList>

#include <functional>

class AppIconLabel;
class AppScroller;
class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

// The search box that floats over the shell (Ctrl+K, the top bar's search):
// a pause in typing searches the modules, products, customers and recent
// sales; the arrows move through the hits, Enter opens the chosen hit's
// module, Esc or a tap outside closes it.
class CommandPalette : public ShellOverlay {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 220;

    CommandPalette(QWidget* context, QList<PaletteTarget> targets,
                   std::function<void(const QString&)> onGo);

    QLineEdit* field() const { return field_; }
    const QList<PaletteHit>& hits() const { return hits_; }
    int selected() const { return selected_; }
    bool isLoading() const { return loading_; }
    bool searchPending() const;
    // The group headings shown, in order.
    QStringList headings() const { return headings_; }
    QWidget* footer() const { return footer_; }

    void mover(int step);
    void elegir();

protected:
    int maxCardHeight(int areaHeight) const override;
    int naturalCardHeight(int cardWidth) const override;
    void cardPlaced() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alEscribir();
    void buscar(const QString& text);
    void showHits();
    QWidget* fila(int index);
    void scrollToSelected();
    bool phone() const;

    PaletteSearch search_;
    std::function<void(const QString&)> onGo_;
    QList<PaletteHit> hits_;
    int selected_ = 0;
    bool loading_ = false;
    QStringList headings_;
    QList<QWidget*> rows_;

    QLineEdit* field_;
    AppIconLabel* spinner_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    AppScroller* scroller_;
    QLabel* nothing_;
    QWidget* footer_;
    QTimer* debounce_;
};

// Opens the palette over the window of `context` without waiting for it;
// Ctrl+K while one is open brings that one back to the front.
CommandPalette* showCommandPalette(QWidget* context, const QList<PaletteTarget>& targets,
                                   const std::function<void(const QString&)>& onGo);
