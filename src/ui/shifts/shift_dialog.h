#pragma once

#include "data/models/shift.h"

#include <QDate>
#include <QTime>
#include <QWidget>

#include <optional>

class AppLabel;
class AppNoticeBox;
class QLineEdit;
class QPushButton;

// The day, times and note of a shift being added or corrected. It checks
// nothing: every combination is handed back as it stands.
class ShiftDialog : public QWidget {
    Q_OBJECT
public:
    // The finished shift, or none when cancelled. A shift added here belongs
    // to the signed-in user; `now` places a new one.
    static std::optional<Shift> ask(QWidget* context, const std::optional<Shift>& shift,
                                    std::optional<qint64> userId, const QString& userName,
                                    const QDateTime& now);

    ShiftDialog(const std::optional<Shift>& shift, std::optional<qint64> userId,
                const QString& userName, const QDateTime& now, QWidget* parent = nullptr);

    void setDia(const QDate& dia);
    void setEntrada(const QTime& entrada);
    void setSalida(const std::optional<QTime>& salida);

    QDateTime inicio() const;
    // None while there is no exit; an exit not after the entry is the next day.
    std::optional<QDateTime> fin() const;
    double horas() const;
    // "Son 8 h · sale al día siguiente", or the open-shift sentence.
    QString hoursText() const;
    Shift result() const;

    QPushButton* diaButton() const { return diaButton_; }
    QPushButton* entradaButton() const { return entradaButton_; }
    QPushButton* salidaButton() const { return salidaButton_; }
    QPushButton* abiertoButton() const { return abiertoButton_; }
    QLineEdit* notaField() const { return nota_; }

private:
    void pickDia();
    void pickHora(bool entrada);
    void refresh();

    std::optional<Shift> shift_;
    std::optional<qint64> userId_;
    QString userName_;
    QDateTime now_;
    QDate dia_;
    QTime entrada_;
    std::optional<QTime> salida_;

    QPushButton* diaButton_;
    QPushButton* entradaButton_;
    QPushButton* salidaButton_;
    QPushButton* abiertoButton_;
    AppNoticeBox* hoursBox_;
    QLineEdit* nota_;
};
