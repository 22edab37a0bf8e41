/*
 * Gives each executor one short name, shared by the suite's test names and the parameter values
 * GoogleTest prints.
 */
#include "support/on_both_executors.h"

namespace {

const char* nameOf(TempCompany::Executor executor) {
    return executor == TempCompany::Executor::lan ? "lan" : "local";
}

}  // namespace

std::string executorName(const ::testing::TestParamInfo<TempCompany::Executor>& info) {
    return nameOf(info.param);
}

void PrintTo(TempCompany::Executor executor, std::ostream* out) {
    *out << nameOf(executor);
}
