#include "ui/shared/actions/module_refresh.h"

#include "core/module_notifiers.h"
#include "ui/shared/actions/guarded.h"

#include <QLineEdit>
#include <QWidget>

ModuleRefresh::ModuleRefresh(QWidget* page, const QString& moduleLabel,
                             std::function<void()> onModuleShown,
                             const QList<QLineEdit*>& buscadoresQueSeLimpian)
    : QObject(page),
      page_(page),
      moduleLabel_(moduleLabel),
      onModuleShown_(std::move(onModuleShown)) {
    for (QLineEdit* field : buscadoresQueSeLimpian)
        buscadores_.append(field);
    connect(&kActiveModule(), &NotifierBase::changed, this, &ModuleRefresh::handle);
}

void ModuleRefresh::handle() {
    if (kActiveModule().value() != moduleLabel_)
        return;
    // An empty field is left alone so that its listeners do not run.
    for (const QPointer<QLineEdit>& field : buscadores_)
        if (field && !field->text().isEmpty())
            field->clear();
    if (onModuleShown_)
        guarded(page_, onModuleShown_);
}
