#pragma once

#include <QString>

class QWidget;

// What a page says of a document it wrote to a file: `opened` ("Factura
// guardada y abierta") only when a viewer really opened it, otherwise
// `saved` followed by where the file lies ("Factura guardada en …"), so the
// user can find it.
struct SavedDocumentTexts {
    QString opened;
    QString saved;
};

// Opens the written file at `path` with the desktop's viewer and tells how
// that went in a toast over `context`.
void openSavedDocument(QWidget* context, const QString& path, const SavedDocumentTexts& texts);
