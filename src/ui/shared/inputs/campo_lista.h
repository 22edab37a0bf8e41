#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class AppLabel;

// A form field that shows its value (or "Sin " and the noun) and opens the
// `ListaPicker` when tapped.
class CampoLista : public QWidget {
    Q_OBJECT
public:
    CampoLista(const QString& label, const QString& noun, const QString& value,
               const QStringList& entries, bool allowRemove,
               std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    const QString& value() const { return value_; }
    void setValue(const QString& value);
    void setEntries(const QStringList& entries) { entries_ = entries; }
    // What the field shows.
    QString shownText() const;
    // Opens the picker as a tap does.
    void open();

private:
    QString noun_;
    QString value_;
    QStringList entries_;
    bool allowRemove_;
    std::function<void(const QString&)> onChanged_;
    AppLabel* shown_;
};
