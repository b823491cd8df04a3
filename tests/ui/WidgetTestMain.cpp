// SPDX-License-Identifier: GPL-3.0-or-later
// Runs GoogleTest cases inside the program's own application object, so that
// fonts, names and the handling of exceptions are those of the program.
// Listing the cases (CTest does it at build time) needs no display at all.

#include "StarloomApplication.h"

#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // The windows show the designed Japanese unless one of the user's
    // languages is translated, and the cases expect Japanese whatever this
    // machine's locale.
    // The translation test sets the locale itself.
    if (qEnvironmentVariableIsEmpty("STARLOOM_TEST_LANGUAGE")) {
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LANGUAGE");
    }
    StarloomApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
