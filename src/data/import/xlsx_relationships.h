#pragma once

#include <QList>
#include <QString>

class XlsxPackage;

// The relationships of one part of a workbook (its "_rels/<name>.rels"),
// with each target turned into a path inside the zip.
class XlsxRelationships {
public:
    // Those of `partPath` ("" for the package itself); none when the
    // package has no relationships part for it.
    static XlsxRelationships of(XlsxPackage& package, const QString& partPath);

    // The path the relationship `id` points to, "" when there is none.
    QString targetOf(const QString& id) const;
    // The path of the first relationship whose type ends in "/" + `kind`
    // ("worksheet", "sharedStrings"), "" when there is none.
    QString targetOfKind(const QString& kind) const;

private:
    struct Relationship {
        QString id;
        QString type;
        QString target;
    };
    QList<Relationship> relationships_;
};
