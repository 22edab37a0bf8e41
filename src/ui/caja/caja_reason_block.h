#pragma once

#include "core/horario_de_caja.h"
#include "ui/shared/layout/app_box.h"

#include <QList>
#include <QString>

#include <optional>

class AppLabel;
class QLineEdit;
class QPushButton;

// The light amber box that asks, without forcing it, why the register opens
// or closes out of its hours: suggested reasons as chips and a free field.
// It hides itself while the moment is on time.
class CajaReasonBlock : public AppBox {
    Q_OBJECT
public:
    CajaReasonBlock(bool opening, const QString& reason, QWidget* parent = nullptr);

    // Follows the judgement of now: heading, chips and their selection.
    void update(const std::optional<JuicioDelHorario>& judgement);

    QLineEdit* field() const { return field_; }
    const QList<QPushButton*>& chips() const { return chips_; }

Q_SIGNALS:
    // The user typed a reason, or ticked or unticked a chip.
    void edited(const QString& reason);

private:
    void setChips(const QStringList& reasons);
    void markChips();
    void toggle(const QString& reason);

    bool opening_;
    QString reason_;
    std::optional<EstadoDelHorario> shownState_;
    AppLabel* heading_;
    QWidget* chipRow_;
    QList<QPushButton*> chips_;
    QLineEdit* field_;
};
