#include "support/on_both_executors.h"

std::string executorName(const ::testing::TestParamInfo<TempCompany::Executor>& info) {
    return info.param == TempCompany::Executor::lan ? "lan" : "local";
}
