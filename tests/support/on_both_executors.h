#pragma once

#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A suite whose every TEST_P runs twice: once on the company's local file and
// once with the company reached through a RemoteDb and a LanServer on
// loopback, as a register reaches its principal PC. Every TempCompany made
// while the test object lives (in the fixture or in the test body) is reached
// the test's way.
class OnBothExecutors : public ::testing::TestWithParam<TempCompany::Executor> {
protected:
    OnBothExecutors() { TempCompany::useExecutor(GetParam()); }
    ~OnBothExecutors() override { TempCompany::useExecutor(TempCompany::Executor::local); }
};

std::string executorName(const ::testing::TestParamInfo<TempCompany::Executor>& info);
void PrintTo(TempCompany::Executor executor, std::ostream* out);

// Runs the suite's TEST_P over both executors; the suite's fixture derives
// from OnBothExecutors.
#define INSTANTIATE_ON_BOTH_EXECUTORS(Suite) \
    INSTANTIATE_TEST_SUITE_P(                \
        Executors, Suite,                    \
        ::testing::Values(TempCompany::Executor::local, TempCompany::Executor::lan), executorName)

// The one line for a suite without a fixture of its own.
#define ON_BOTH_EXECUTORS(Suite)             \
    class Suite : public OnBothExecutors {}; \
    INSTANTIATE_ON_BOTH_EXECUTORS(Suite)
