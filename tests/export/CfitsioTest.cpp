// SPDX-License-Identifier: GPL-3.0-or-later
// cfitsio as the programs load it when they first write FITS: under the
// name the build found, each function taken from its own symbol (several
// share a signature, so a swap would compile), and a clear reason when the
// library is missing. This test links cfitsio itself, so the loaded
// functions can be compared with the real ones.

#include "Cfitsio.h"

#include <gtest/gtest.h>

namespace {

TEST(Cfitsio, LoadsEachFunctionFromItsOwnSymbol)
{
    QString error;
    const Cfitsio* fits = TheCfitsio(error);
    ASSERT_NE(fits, nullptr) << error.toStdString();
    const struct {
        const char* name;
        const void* loaded;
        const void* linked;
    } functions[] = {
        {"fits_create_memfile", reinterpret_cast<const void*>(fits->createMemoryFile),
         reinterpret_cast<const void*>(&fits_create_memfile)},
        {"fits_create_img", reinterpret_cast<const void*>(fits->createImage),
         reinterpret_cast<const void*>(&fits_create_img)},
        {"fits_write_key", reinterpret_cast<const void*>(fits->writeKey),
         reinterpret_cast<const void*>(&fits_write_key)},
        {"fits_write_comment", reinterpret_cast<const void*>(fits->writeComment),
         reinterpret_cast<const void*>(&fits_write_comment)},
        {"fits_write_history", reinterpret_cast<const void*>(fits->writeHistory),
         reinterpret_cast<const void*>(&fits_write_history)},
        {"fits_write_img", reinterpret_cast<const void*>(fits->writeImage),
         reinterpret_cast<const void*>(&fits_write_img)},
        {"fits_get_hduaddrll", reinterpret_cast<const void*>(fits->headerAddresses),
         reinterpret_cast<const void*>(&fits_get_hduaddrll)},
        {"fits_close_file", reinterpret_cast<const void*>(fits->closeFile),
         reinterpret_cast<const void*>(&fits_close_file)},
        {"fits_get_errstatus", reinterpret_cast<const void*>(fits->statusText),
         reinterpret_cast<const void*>(&fits_get_errstatus)},
        {"fits_read_errmsg", reinterpret_cast<const void*>(fits->nextErrorMessage),
         reinterpret_cast<const void*>(&fits_read_errmsg)},
        {"fits_clear_errmsg", reinterpret_cast<const void*>(fits->clearErrorMessages),
         reinterpret_cast<const void*>(&fits_clear_errmsg)},
    };
    for (const auto& function : functions)
        EXPECT_EQ(function.loaded, function.linked) << function.name;
}

TEST(Cfitsio, AMissingLibraryIsReportedByName)
{
    Cfitsio fits{};
    QString error;
    EXPECT_FALSE(LoadCfitsio("libstarloom-no-such-cfitsio.so.0", fits, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("the FITS library could not be loaded"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("libstarloom-no-such-cfitsio.so.0"))) << error.toStdString();
}

TEST(Cfitsio, ALibraryWithoutTheFunctionsIsRefused)
{
    // The C library is always there and has none of cfitsio's names.
    Cfitsio fits{};
    QString error;
    EXPECT_FALSE(LoadCfitsio("libc.so.6", fits, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("the FITS library lacks ffimem"))) << error.toStdString();
}

}  // namespace
