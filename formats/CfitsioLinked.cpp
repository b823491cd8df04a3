// SPDX-License-Identifier: GPL-3.0-or-later
// cfitsio linked into the program, for the browser build: a web page
// cannot load a library, and there is no launch for loading it later to
// shorten. The functions are the same ones Cfitsio.cpp loads by name.
#include "Cfitsio.h"

const Cfitsio* TheCfitsio(std::string&)
{
    static const Cfitsio functions{
        .createMemoryFile = &ffimem,
        .createImage = &ffcrim,
        .writeKey = &ffpky,
        .writeComment = &ffpcom,
        .writeHistory = &ffphis,
        .defineHeader = &ffrdef,
        .writeImage = &ffppr,
        .headerAddresses = &ffghadll,
        .closeFile = &ffclos,
        .statusText = &ffgerr,
        .nextErrorMessage = &ffgmsg,
        .clearErrorMessages = &ffcmsg,
    };
    return &functions;
}
