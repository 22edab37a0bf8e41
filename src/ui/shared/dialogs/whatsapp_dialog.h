#pragma once

#include <QString>

class QWidget;

// Shows a prepared WhatsApp text for the user to read and edit, then opens
// the chat with it and says with a toast whether WhatsApp opened. Cancelling
// opens nothing. No toast when `context` is gone by then.
void showWhatsAppDialog(QWidget* context, const QString& cliente, const QString& mensaje,
                        const QString& telefono, const QString& titulo);
