/*
 * Copies a sample's tile picture from the asset root into a folder and removes such copies again.
 * The sample's key at the front of the file name links the two: copying writes it and removal
 * looks for it. The asset root is one value shared by the whole process.
 */
#include "data/demo/demo_extras_tiles.h"

#include "data/demo/demo_rubro.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// A function-local static is built on first use, so the default does not depend on the order in
// which globals are built.
QString& assetRoot() {
    static QString root = DemoExtrasTiles::defaultAssetRoot();
    return root;
}

bool isSamplePicture(const QString& fileName) {
    for (const DemoRubro& rubro : DemoRubro::all())
        if (fileName.startsWith(rubro.key + u'_'))
            return true;
    return false;
}

}  // namespace

void DemoExtrasTiles::useAssetRoot(const QString& root) {
    assetRoot() = root;
}

void DemoExtrasTiles::removeSamplePictures(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (isSamplePicture(name) && !QFile::remove(dir.filePath(name)))
            return;
    }
}

QString DemoExtrasTiles::copy(const QString& sampleKey, const QString& tile,
                              const QString& folder) {
    QFile asset(assetRoot() + u'/' + sampleKey + u'/' + tile + QStringLiteral(".png"));
    if (!asset.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = asset.readAll();
    const QString name = sampleKey + u'_' + tile + QStringLiteral(".png");
    // QSaveFile puts the file under its final name only at commit, so a failed write leaves no
    // partial picture and keeps an earlier one.
    QSaveFile out(QDir(folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    return name;
}
