// Test entry for tests without a QApplication: the sandbox, then the tests.
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    EnterTestSandbox();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
