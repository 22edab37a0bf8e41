#pragma once

#include "core/horario_de_caja.h"
#include "ui/shared/app_box.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppLabel;
class QLineEdit;
class QPushButton;

// The light amber box that asks, without forcing it, why the register opens
// or closes out of its hours: suggested reasons as chips and a free field.
// It hides itself while the moment is on time.
class CajaMotivoBlock : public AppBox {
    Q_OBJECT
public:
    // `motivo` is the text the block edits; `onEdited` runs after each change.
    CajaMotivoBlock(bool apertura, QString& motivo, std::function<void()> onEdited,
                    QWidget* parent = nullptr);

    // Follows the judgement of now: heading, chips and their selection.
    void update(const std::optional<JuicioDelHorario>& juicio);

    QLineEdit* field() const { return field_; }
    const QList<QPushButton*>& chips() const { return chips_; }

private:
    void setChips(const QStringList& motivos);
    void markChips();
    void toggle(const QString& motivo);

    bool apertura_;
    QString& motivo_;
    std::function<void()> onEdited_;
    std::optional<EstadoDelHorario> shownState_;
    AppLabel* heading_;
    QWidget* chipRow_;
    QList<QPushButton*> chips_;
    QLineEdit* field_;
};
