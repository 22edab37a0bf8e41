#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The stored names of an enum whose values run 0, 1, 2... in declaration order:
// one name a value, in that order. Saved settings keep the names, never the
// numbers, so a value may be added at the end without breaking them.
template <typename Enum>
class EnumNames {
public:
    explicit EnumNames(QStringList names) : names_(std::move(names)) {
        for (qsizetype i = 0; i < names_.size(); ++i)
            values_ << static_cast<Enum>(i);
    }

    // Every value in declaration order.
    const QList<Enum>& all() const { return values_; }

    QString name(Enum value) const { return names_.at(static_cast<qsizetype>(value)); }

    // The value whose name equals the text exactly.
    std::optional<Enum> named(const QString& name) const {
        const qsizetype index = names_.indexOf(name);
        if (index < 0)
            return std::nullopt;
        return static_cast<Enum>(index);
    }

private:
    QStringList names_;
    QList<Enum> values_;
};
