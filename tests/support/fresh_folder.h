#pragma once
// A test fixture that runs each test in a fresh empty working folder (the game reads and
// writes its player's files in the working folder), removed again afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

class FreshFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/qrnd_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path oldDir_, dir_;
};
