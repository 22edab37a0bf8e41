/*
 * Runs a module page's reads on a task line of its own and swaps the first read's busy bar for the
 * content. A page picks how that bar stands through behindFirstRead, firstReadBar or readsBar, and
 * showContent then goes by the members they set. loading_ starts true and lets showContent act
 * once, until loadingAgain sets it anew.
 */
#include "ui/shared/pages/module_page.h"

#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/first_load_switch.h"

#include <QProgressBar>

#include <algorithm>

ModulePage::ModulePage(const QString& moduleLabel, QWidget* parent)
    : QWidget(parent), moduleLabel_(moduleLabel), loads_(new DatabaseTaskLine(this)) {
    lines_.append(loads_);
}

bool ModulePage::settled() const {
    return std::none_of(lines_.cbegin(), lines_.cend(),
                        [](const DatabaseTaskLine* line) { return line->busy(); });
}

QProgressBar* ModulePage::busyBar() const {
    return firstLoad_ ? firstLoad_->busyBar() : bar_;
}

DatabaseTaskLine* ModulePage::addLine() {
    auto* line = new DatabaseTaskLine(this);
    lines_.append(line);
    return line;
}

FirstLoadSwitch* ModulePage::behindFirstRead(QWidget* content) {
    firstLoad_ = new FirstLoadSwitch(*loads_, content);
    return firstLoad_;
}

QProgressBar* ModulePage::firstReadBar(const QList<QWidget*>& parts) {
    hiddenParts_ = parts;
    for (QWidget* part : parts)
        part->hide();
    barGoes_ = true;
    return readsBar();
}

QProgressBar* ModulePage::readsBar(BarFollows follows) {
    bar_ = appBusyBar(*loads_);
    barStops_ = follows == BarFollows::firstRead;
    return bar_;
}

void ModulePage::followModule(const QList<QLineEdit*>& searches, std::function<void()> onShown) {
    if (!onShown)
        onShown = [this] { load(); };
    new ModuleRefresh(this, moduleLabel_, std::move(onShown), searches);
}

// A call while loading_ is false changes nothing, so loadWith can call this after each read.
void ModulePage::showContent() {
    if (!loading_)
        return;
    loading_ = false;
    if (firstLoad_)
        firstLoad_->showContent();
    // The bar stays but no longer hears the line, so later reads leave it as it is.
    if (barStops_)
        QObject::disconnect(loads_, nullptr, bar_, nullptr);
    if (!barGoes_)
        return;
    // Without the reset busyBar would hand out a deleted bar; a second pass after loadingAgain
    // deletes null, which does nothing.
    delete bar_;
    bar_ = nullptr;
    for (QWidget* part : std::as_const(hiddenParts_))
        part->show();
}

void ModulePage::toastReadFailed(const QString& sentence) {
    AppToast::error(this, QStringLiteral("No se pudo cargar: ") + sentence);
}
