#pragma once

#include <QString>

#include <quazip/quazip.h>

#include <functional>

class QIODevice;
class QXmlStreamReader;

// The zip of an xlsx workbook, read from its file or from memory, whose
// parts are parsed as they inflate. Part paths are those inside the zip ("xl/workbook.xml"),
// matched without regard to case as the format wants.
class XlsxPackage {
public:
    // Throws UserError when the file is not a zip that can be read.
    explicit XlsxPackage(QIODevice& file);
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool contains(const QString& path);
    // Whether the zip is an OpenDocument file (LibreOffice's .ods) rather
    // than a workbook of Excel.
    bool isOpenDocument();
    // Streams the part through `read`, which gets the reader standing on the
    // part's root element and may raise an error on it for content that
    // makes no sense. Throws UserError for a missing part, one that inflates
    // past ImportLimits::kMaxPartBytes, damaged data, or XML that is not well
    // formed, runs on without markup or declares a document type (nothing
    // here needs one, and its entities could expand without end).
    void parse(const QString& path, const std::function<void(QXmlStreamReader&)>& read);

private:
    QuaZip zip_;
};
