#include "ui/config/limit_date_picker.h"

#include "ui/shared/app_dialog.h"

#include <QCalendarWidget>
#include <QDateTime>

std::optional<QDate> pickLimitDate(QWidget* context, const QDate& start) {
    auto* calendar = new QCalendarWidget;
    calendar->setDateRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
    calendar->setSelectedDate(start);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    AppDialog dialog(context, QStringLiteral("event"), QStringLiteral("Fecha límite de emisión"),
                     QStringLiteral("El último día en que el SAR te deja usar el rango"), calendar,
                     380);
    dialog.setAction(QStringLiteral("Elegir"), QStringLiteral("check"),
                     [&] { dialog.closeWith(calendar->selectedDate()); });
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog,
                     [&dialog](QDate day) { dialog.closeWith(day); });
    const std::optional<QVariant> chosen = dialog.run();
    if (!chosen)
        return std::nullopt;
    return chosen->toDate();
}

QDate limitPickerStart(const QString& fieldText) {
    const QString text = fieldText.trimmed();
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return day;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment.isValid() ? moment.date() : QDate::currentDate();
}
