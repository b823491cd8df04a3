// SPDX-License-Identifier: GPL-3.0-or-later
// cfitsio as the programs load it when they first write FITS: under the
// name the build found, each function taken from its own symbol (several
// share a signature, so a swap would compile), and a clear reason when the
// library is missing. This test links cfitsio itself, so the loaded
// functions can be compared with the real ones.

#include "Cfitsio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Cfitsio, LoadsEachFunctionFromItsOwnSymbol)
{
    std::string error;
    const Cfitsio* fits = TheCfitsio(error);
    ASSERT_NE(fits, nullptr) << error;
    EXPECT_EQ(fits->createMemoryFile, &fits_create_memfile);
    EXPECT_EQ(fits->createImage, &fits_create_img);
    EXPECT_EQ(fits->writeKey, &fits_write_key);
    EXPECT_EQ(fits->writeComment, &fits_write_comment);
    EXPECT_EQ(fits->writeHistory, &fits_write_history);
    EXPECT_EQ(fits->defineHeader, &ffrdef);
    EXPECT_EQ(fits->writeImage, &fits_write_img);
    EXPECT_EQ(fits->headerAddresses, &fits_get_hduaddrll);
    EXPECT_EQ(fits->closeFile, &fits_close_file);
    EXPECT_EQ(fits->statusText, &fits_get_errstatus);
    EXPECT_EQ(fits->nextErrorMessage, &fits_read_errmsg);
    EXPECT_EQ(fits->clearErrorMessages, &fits_clear_errmsg);
}

TEST(Cfitsio, AMissingLibraryIsReportedByName)
{
    Cfitsio fits{};
    std::string error;
    EXPECT_FALSE(LoadCfitsio("libstarloom-no-such-cfitsio.so.0", fits, error));
    EXPECT_THAT(error, StartsWith("the FITS library could not be loaded"));
    EXPECT_THAT(error, HasSubstr("libstarloom-no-such-cfitsio.so.0"));
}

TEST(Cfitsio, ALibraryWithoutTheFunctionsIsRefused)
{
    // The C library is always there and has none of cfitsio's names.
    Cfitsio fits{};
    std::string error;
    EXPECT_FALSE(LoadCfitsio("libc.so.6", fits, error));
    EXPECT_THAT(error, StartsWith("the FITS library lacks ffimem"));
}

}  // namespace
