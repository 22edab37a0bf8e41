#pragma once

#include <QDir>

#include <gtest/gtest.h>

// Runs the tests in an empty folder of their own and fails a test that leaves
// anything there: a file written by a relative path (a settings store whose
// data folder was never set, a picture saved by a bare name) lands in it
// instead of wherever the test binary was started, and is named and removed
// so the next test starts clean.
class WorkingFolderGuard : public ::testing::EmptyTestEventListener {
public:
    // Makes `folder`, created if needed, the working folder of the process.
    explicit WorkingFolderGuard(const QString& folder);

    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    QDir folder_;
};
