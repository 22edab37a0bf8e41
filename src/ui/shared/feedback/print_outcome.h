#pragma once

#include <QString>

#include <functional>

class QWidget;
struct PrintResult;

// The words that tell what became of one printed document.
struct PrintOutcomeTexts {
    QString printed;
    QString previewTitle;
    QString previewSubtitle;
    QString errorTitle;
    // The error toast's message when the printer gave none.
    QString errorFallback = {};

    // A stored sale's receipt printed again, as every page that reprints says it.
    static PrintOutcomeTexts reprintOf(const QString& number);
};

// Tells the user over `context` what became of a print: the success toast,
// a warning with "Reimprimir" (which runs `again`) when the printer took it
// without confirming, the ticket's preview when no printer is set up, or the
// error toast.
void showPrintOutcome(QWidget* context, const PrintResult& result, const PrintOutcomeTexts& texts,
                      const std::function<void()>& again);
