#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;
class SchemaShape;

// A file about to replace the company's database, proven ours on a copy of
// its own before anything is swapped: a file of a newer version than this
// program's is refused, the copy is opened the way a company is opened (an
// older version is upgraded there) and its schema must be the one our own
// creation code makes, with no trigger or view we do not create. The working
// folder, copy included, goes with this object.
class RestoreCheck {
public:
    // Throws UserError with the whole sentence when the file is not ours.
    explicit RestoreCheck(const QString& file);
    ~RestoreCheck();
    RestoreCheck(const RestoreCheck&) = delete;
    RestoreCheck& operator=(const RestoreCheck&) = delete;

    // The checked copy, closed, at the current schema.
    const QString& checkedFile() const { return copy_; }

    // The working folders of checks are made in the temporary folder under
    // this prefix.
    static constexpr const char* kFolderPrefix = "tavrin-restaurar-";

    // The refusal of a file a newer version of the program made.
    static QString newerVersionSentence();

private:
    void copyIn(const QString& file);
    void refuseNewerVersion() const;
    void refuseForeignCode(const SchemaShape& ours) const;
    void openAsCompany() const;
    void compareWithOurs(const SchemaShape& ours) const;

    std::unique_ptr<QTemporaryDir> folder_;
    QString copy_;
};
