/*
 * Builds the card for the automatic backup settings from the values it is given and reports what
 * the user picks through signals. It saves nothing itself: the owner applies a choice and builds a
 * new card with the stored values. Two rows of chips share one builder, and the outside folder is
 * shown either as a single button or as a framed path with its own actions.
 */
#include "ui/datos/backup_settings_card.h"

#include "ui/datos/datos_page_state.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/flow_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

BackupSettingsCard::BackupSettingsCard(int everyMinutes, int keepCount, const QString& extraDir,
                                       QWidget* parent)
    : AppBox(parent) {
    auto* layout = columnLayout(this, 10, QMargins(20, 18, 20, 18));
    layout->addWidget(new AppCardTitle(QStringLiteral("autorenew"),
                                       QStringLiteral("Respaldo automático"), AppColorRole::teal));
    layout->addWidget(new AppLabel(QStringLiteral("Cada cuánto"), appTh()));
    // The number goes out in the signal while everyLabel supplies just the text, so the wording
    // can change without touching the setting.
    layout->addLayout(chips(DatosPageState::kEveryChoices, everyMinutes,
                            &DatosPageState::everyLabel,
                            [this](int minutes) { Q_EMIT everyChosen(minutes); }));
    layout->addWidget(new AppLabel(QStringLiteral("Cuántos conservar"), appTh()));
    layout->addLayout(chips(
        DatosPageState::kKeepChoices, keepCount, [](int count) { return QString::number(count); },
        [this](int count) { Q_EMIT keepChosen(count); }));
    auto* note = wrappedLabel(QStringLiteral("Además de estos se guarda el último respaldo de cada "
                                             "uno de los últimos 7 días. Un error casi nunca se "
                                             "descubre el mismo día."),
                              {12, 400, AppColorRole::muted});
    layout->addWidget(note);
    layout->addWidget(new AppDivider);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new AppIconLabel(QStringLiteral("cloud_queue"), AppColorRole::accent, 20));
    heading->addWidget(new AppLabel(QStringLiteral("Copia fuera de la computadora"), {14, 700}), 1);
    layout->addLayout(heading);
    auto* explanation = wrappedLabel(
        QStringLiteral(
            "Elegí una carpeta en una USB, un disco externo o la carpeta de Google Drive "
            "/ OneDrive de esta PC. Cada respaldo se duplica ahí, y si es la de Drive, "
            "se sube solo a la nube."),
        {13, 400, AppColorRole::muted});
    layout->addWidget(explanation);
    layout->addWidget(outsideFolder(extraDir));
}

// Builds one checkable button per value and ties it to the callback. Being static, it reaches the
// card through choose alone, which lets both settings use it with their own label and signal.
QLayout* BackupSettingsCard::chips(const QList<int>& values, int selected,
                                   const std::function<QString(int)>& label,
                                   const std::function<void(int)>& choose) {
    // Created without a parent because the constructor's addLayout adopts it, and with it the
    // chips.
    auto* flow = new FlowLayout(nullptr, 8);
    for (int value : values) {
        auto* chip = new QPushButton(label(value));
        chip->setProperty("chip", true);
        chip->setCheckable(true);
        // The mark comes from the value passed in; if that value is not among the choices, no chip
        // starts out checked.
        chip->setChecked(value == selected);
        chip->setCursor(Qt::PointingHandCursor);
        // choose and value are captured by copy, since the click comes long after this function's
        // reference parameters are gone.
        QObject::connect(chip, &QPushButton::clicked, chip, [choose, value] { choose(value); });
        flow->addWidget(chip);
    }
    return flow;
}

QWidget* BackupSettingsCard::outsideFolder(const QString& extraDir) {
    // With no folder yet there is nothing to change or remove, so one button replaces the whole
    // frame. It emits the same signal as the edit action below, and the owner needs a single
    // handler for both.
    if (extraDir.isEmpty())
        return appOutlinedButton(
            QStringLiteral("Elegir carpeta"), [this] { Q_EMIT pickFolderRequested(); },
            QStringLiteral("folder_open"));
    auto* frame = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    auto* line = rowLayout(frame, 10, QMargins(12, 10, 10, 10));
    line->addWidget(new AppIconLabel(QStringLiteral("folder"), AppColorRole::accent, 20));
    auto* path = wrappedLabel(extraDir, {13, 600});
    // A long path may wrap, but past two lines it would stretch the card.
    path->setMaxLines(2);
    line->addWidget(path, 1);
    line->addWidget(new AppRowAction(QStringLiteral("edit"), QStringLiteral("Cambiar"),
                                     AppColorRole::accent,
                                     [this] { Q_EMIT pickFolderRequested(); }));
    line->addWidget(new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"),
                                     AppColorRole::danger,
                                     [this] { Q_EMIT clearFolderRequested(); }));
    return frame;
}
