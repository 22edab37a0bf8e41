#include "ui/shared/actions/module_refresh.h"

#include "core/module_notifiers.h"
#include "net/lan_connection.h"
#include "ui/shared/actions/guarded.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <utility>

ModuleRefresh::ModuleRefresh(QWidget* page, const QString& moduleLabel,
                             std::function<void()> onModuleShown,
                             const QList<QLineEdit*>& buscadoresQueSeLimpian)
    : QObject(page),
      page_(page),
      moduleLabel_(moduleLabel),
      onModuleShown_(std::move(onModuleShown)),
      onReconnected_(onModuleShown_),
      cutOff_(LanConnection::problem().value().has_value()) {
    for (QLineEdit* field : buscadoresQueSeLimpian)
        buscadores_.append(field);
    page_->installEventFilter(this);
    connect(&kActiveModule(), &NotifierBase::changed, this, &ModuleRefresh::handle);
    connect(&LanConnection::problem(), &NotifierBase::changed, this,
            &ModuleRefresh::followConnection);
}

void ModuleRefresh::setOnReconnected(std::function<void()> onReconnected) {
    onReconnected_ = std::move(onReconnected);
}

void ModuleRefresh::followConnection() {
    const bool wasCutOff = std::exchange(cutOff_, LanConnection::problem().value().has_value());
    if (wasCutOff && !cutOff_ && onReconnected_ && kActiveModule().value() == moduleLabel_ &&
        page_->isVisible())
        guarded(page_, onReconnected_);
}

void ModuleRefresh::handle() {
    if (kActiveModule().value() != moduleLabel_) {
        clearedOnShow_ = false;
        return;
    }
    if (!std::exchange(clearedOnShow_, false))
        clearSearches();
    if (onModuleShown_)
        guarded(page_, onModuleShown_);
}

void ModuleRefresh::clearSearches() {
    // An empty field is left alone so that its listeners do not run.
    for (const QPointer<QLineEdit>& field : buscadores_)
        if (field && !field->text().isEmpty())
            field->clear();
}

bool ModuleRefresh::eventFilter(QObject* watched, QEvent* event) {
    // The shell announces a page shown again only after it is drawn: what
    // was left in its searches goes as it shows, so that a key typed in
    // between stays. Shown while its module is already the active one, the
    // page comes back from within (a detail closed) and keeps its searches.
    if (watched != page_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::HideToParent) {
        hidden_ = true;
        clearedOnShow_ = false;
    } else if (event->type() == QEvent::ShowToParent && std::exchange(hidden_, false) &&
               kActiveModule().value() != moduleLabel_) {
        clearSearches();
        clearedOnShow_ = true;
    }
    return QObject::eventFilter(watched, event);
}
