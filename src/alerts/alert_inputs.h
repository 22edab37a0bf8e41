#pragma once

#include <QDateTime>

// What the alerts read besides the company's rows, taken on the UI thread
// before they are built on another: whether transfers are switched on and
// the state of this computer's backups.
struct AlertInputs {
    bool transfersOn = false;
    // A register's company lives on the principal PC, which makes its backups.
    bool backupsOnPrincipal = false;
    // The newest copy in the backups folder; invalid when there is none.
    QDateTime newestBackup;
    bool hasOffsite = false;
    // When a backup's second copy last reached the outside folder; invalid when never.
    QDateTime lastOffsite;

    // The open company's, as they stand. Database errors rise.
    static AlertInputs read();
};
