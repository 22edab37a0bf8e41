/*
 * Checks a typed name in one place, refusalOf; require runs the same checks and throws their
 * sentence as a UserError.
 */
#include "core/typed_name.h"

#include "core/user_error.h"

#include <algorithm>

namespace {

QString capitalised(const QString& what) {
    return what.isEmpty() ? what : what.at(0).toUpper() + what.mid(1);
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

std::optional<QString> TypedName::refusalOf(const QString& text, const QString& what) {
    // Trimming comes first, so a tab at either end passes, while one left inside the name is
    // refused as a control character.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Escribí ") + what + u'.';
    if (hasControlCharacter(name))
        return capitalised(what) + QStringLiteral(" tiene caracteres que no se pueden guardar.");
    // size() counts UTF-16 units, so an emoji usually takes two or more of the 60.
    if (name.size() > kMaxLength)
        return capitalised(what) + QStringLiteral(" no puede pasar de %1 caracteres.").arg(kMaxLength);
    return std::nullopt;
}

QString TypedName::require(const QString& text, const QString& what) {
    if (const std::optional<QString> refusal = refusalOf(text, what))
        throw UserError(*refusal);
    return text.trimmed();
}
