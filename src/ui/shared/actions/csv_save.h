#pragma once

#include <QString>

class QWidget;

// What a page tells `saveCsvFile` about its file.
struct CsvSave {
    QString title;          // of the save dialog
    QString suggestedName;  // the file name the dialog offers
    QString savedMessage;   // the toast once the file is written
};

// Asks where to save `text` as a CSV file (".csv" added unless the chosen
// name ends so), writes it in one step with its byte-order mark and says how
// it went in a toast. A cancelled dialog writes nothing and says nothing.
void saveCsvFile(QWidget* context, const CsvSave& save, const QString& text);
