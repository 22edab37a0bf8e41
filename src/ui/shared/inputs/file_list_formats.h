#pragma once

#include <QIdentityProxyModel>

// The file dialog's list with sizes and dates as the rest of the program
// writes them (its own locale), not as the computer's regional settings do:
// an English Windows would otherwise show "12/28/26 9:48 AM".
class FileListFormats : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};
