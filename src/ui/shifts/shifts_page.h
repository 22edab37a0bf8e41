#pragma once

#include "data/cash/shift_repository.h"
#include "data/models/productivity_row.h"
#include "data/models/shift.h"
#include "ui/shared/pages/counter_page.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

template <typename T>
class AppDataList;

// The module "Turnos": everybody clocks in and out here; the page shows who
// is inside now and the shifts of a period with their hours, and, for
// administrators, what each person sells per paid hour. Administrators also
// add, correct and delete shifts.
class ShiftsPage : public CounterPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Turnos");
    // A row of one tile up to this width.
    static constexpr int kOneTileUpTo = 820;
    // Below this width the clock button goes under the name.
    static constexpr int kClockButtonBesideFrom = 480;

    explicit ShiftsPage(QWidget* parent = nullptr);

    // The Monday of the week of `day` up to that day.
    static std::pair<QDate, QDate> weekUpTo(const QDate& day);

    void load() override;
    void pickRange();
    void marcar();
    // Adds with none; saves what the dialog returns.
    void editar(const std::optional<Shift>& shift);
    void borrar(const Shift& shift);

    QDate from() const { return from_; }
    QDate to() const { return to_; }
    const QList<Shift>& shifts() const { return shifts_; }
    const QList<ProductivityRow>& productivity() const { return productivity_; }
    AppDataList<Shift>* shiftList() const { return shiftList_; }
    AppDataList<ProductivityRow>* productivityList() const { return productivityList_; }

    // The sentence under the productivity table, or empty when the best per
    // hour is also the top seller or fewer than two rows have a rate.
    static QString insight(const QList<ProductivityRow>& rows);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* header();
    QWidget* tarjetaMarcar();
    QWidget* quienEstaAdentro();
    QWidget* tiles();
    QWidget* tablaRendimiento();
    QWidget* listaTurnos();
    bool esAdmin() const;
    std::optional<qint64> yoId() const;
    QString yoNombre() const;
    bool narrow() const;

    ShiftRepository repo_;
    QDate from_;
    QDate to_;
    std::optional<Shift> mine_;
    QList<Shift> openNow_;
    QList<Shift> shifts_;
    QList<ProductivityRow> productivity_;

    AppDataList<Shift>* shiftList_ = nullptr;
    AppDataList<ProductivityRow>* productivityList_ = nullptr;
    int tilesPerRow_ = 0;
    bool builtNarrow_ = false;
};
