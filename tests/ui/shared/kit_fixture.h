#pragma once

#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

// A test with a temporary data folder and the light theme applied.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDataDir data_;
};
