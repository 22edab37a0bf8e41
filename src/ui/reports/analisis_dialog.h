#pragma once

#include "core/hallazgos.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppExec;
class DatabaseTaskLine;
class QVBoxLayout;

// "Qué dicen tus números": the period's findings as cards, read off the UI
// thread once when the dialog opens. "Ver el informe" on a card answers the
// report tab that shows it.
class AnalisisDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 640;
    static constexpr int kMaxHeight = 720;
    using Load = std::function<QList<Hallazgo>(AppExec&, const QDate& first, const QDate& last)>;

    AnalisisDialog(QWidget* context, const QDate& first, const QDate& last);

    // Shows the dialog; the tab key chosen, or none.
    static std::optional<QString> abrir(QWidget* context, const QDate& first, const QDate& last);
    // "d 'de' MMM", or both days with " al " between them.
    static QString periodText(const QDate& first, const QDate& last);
    // Replaces what the dialog reads (a test makes it slow or failing); empty restores it.
    static void setLoadForTesting(Load load);

    bool loading() const { return loading_; }

protected:
    int maxCardHeight(int areaHeight) const override;

private:
    void showBody();
    QWidget* message(const QString& icon, AppInk ink, const QString& title, const QString& text);
    QWidget* card(const Hallazgo& finding);

    DatabaseTaskLine* loads_;
    QVBoxLayout* column_;
    bool loading_ = true;
    std::optional<QString> error_;
    QList<Hallazgo> findings_;
};
