#pragma once

#include "data/models/package_file.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QDate>
#include <QList>

#include <optional>

class AppCheckCard;
class AppLabel;

// The checklist of "Todo para el contador": every built report, all marked;
// the user unmarks what not to send. Its main button saves the marked ones.
class ReportPackageDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 580;

    ReportPackageDialog(QWidget* context, const QList<PackageFile>& files, const QDate& first,
                        const QDate& last);

    // The marked files in build order; none when the dialog was closed.
    static std::optional<QList<PackageFile>> ask(QWidget* context, const QList<PackageFile>& files,
                                                 const QDate& first, const QDate& last);

    const QList<AppCheckCard*>& rows() const { return rows_; }
    AppLabel* warning() const { return warning_; }
    static QString actionLabel(int marked);

private:
    QWidget* rowFor(qsizetype index);
    void showMarks();
    QList<PackageFile> marked() const;

    QList<PackageFile> files_;
    QList<bool> marks_;
    QList<AppCheckCard*> rows_;
    AppLabel* warning_ = nullptr;
};
