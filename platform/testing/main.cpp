/*
 * Runs the GoogleTest tests, their result becoming the exit code.
 */
#include "testlocale.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    px::test::keepFormatsWithEnglishMessages();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
