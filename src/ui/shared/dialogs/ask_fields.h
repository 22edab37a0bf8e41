#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <type_traits>
#include <utility>

// Shows `Dialog`, a dialog of fields made over `context` with `args`, and
// returns its `answer()`; none when it was closed without an answer.
template <typename Dialog, typename... Args>
auto askFields(QWidget* context, const Args&... args)
    -> std::optional<std::decay_t<decltype(std::declval<const Dialog&>().answer())>> {
    Dialog dialog(context, args...);
    if (!dialog.run())
        return std::nullopt;
    return dialog.answer();
}

// `answer`, or none when the text `text` names in it was left blank: the
// dialog was answered without what it asks for first.
template <typename Answer>
std::optional<Answer> unlessBlank(std::optional<Answer> answer, QString Answer::*text) {
    if (answer && ((*answer).*text).isEmpty())
        return std::nullopt;
    return answer;
}
