#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

// The help catalogue as a printable manual: a letter-size PDF saved as
// "Manual-Tavrin.pdf" in the user's documents folder and opened with the
// desktop's handler.
class HelpPdf {
public:
    using Launcher = std::function<bool(const QString& path)>;
    // A folder the system gives; empty when it cannot give one.
    using Folder = std::function<QString()>;

    static inline const QString kFileName = QStringLiteral("Manual-Tavrin.pdf");

    static HelpPdf& instance();

    // The manual's bytes, dated `today`.
    static QByteArray build(const QDate& today);
    // Builds the manual, dated by the clock, and writes it over any earlier one in
    // <documents>/Tavrin, or <application support>/Tavrin when there is no
    // documents folder; returns its path. Throws UserError; a failed write
    // keeps the earlier manual.
    QString save() const;
    // Opens the file with the desktop's handler; false when that did not start.
    bool open(const QString& path) const;
    // `text` in plain characters the manual's font is sure to carry: dashes,
    // bullets and middle dots become "-", the arrow ">", the ellipsis "...",
    // curly quotes straight ones, a no-break space a space.
    static QString txt(const QString& text);

    // Where the folders come from (tests point them into temporary ones);
    // empty functions = the system's.
    void useFolders(Folder documents, Folder applicationSupport);
    // Who opens written files (tests stand in here); empty = the desktop.
    void useLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

private:
    QString folder() const;

    Folder documents_;
    Folder applicationSupport_;
    Launcher launcher_;
};
