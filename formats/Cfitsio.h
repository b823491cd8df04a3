// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cfitsio, loaded the first time a FITS file is made instead of when the
// program starts. Debian's cfitsio brings libcurl, GnuTLS, Kerberos and
// LDAP with it, and loading and starting those took some 12 ms of every
// launch of the window, in which most lessons never write a FITS file.
//
// The functions are taken by their real names (fits_write_key is a macro
// for ffpky) and typed from cfitsio's own header, so a call through them is
// checked by the compiler as a direct call would be.
//
// Plain C++ without Qt, like the FITS writer that uses it, so that the
// browser build compiles both. There cfitsio is linked into the program
// (CfitsioLinked.cpp stands in for Cfitsio.cpp): a web page loads no
// libraries.

#include <fitsio.h>

#include <string>

struct Cfitsio {
    decltype(&ffimem) createMemoryFile;
    decltype(&ffcrim) createImage;
    decltype(&ffpky) writeKey;
    decltype(&ffpcom) writeComment;
    decltype(&ffphis) writeHistory;
    decltype(&ffrdef) defineHeader;
    decltype(&ffppr) writeImage;
    decltype(&ffghadll) headerAddresses;
    decltype(&ffclos) closeFile;
    decltype(&ffgerr) statusText;
    decltype(&ffgmsg) nextErrorMessage;
    decltype(&ffcmsg) clearErrorMessages;
};

// The cfitsio the program was built against, loaded on the first call and
// kept until the process ends. Returns nullptr, with `error` saying why, when
// it cannot be loaded; a later call tries again.
const Cfitsio* TheCfitsio(std::string& error);

// Loads the library `soname` and takes the functions from it: for
// TheCfitsio, and for tests that name a library that is not there. The
// library stays loaded.
// Returns false, with `error` set, when the library or a function is missing.
bool LoadCfitsio(const char* soname, Cfitsio& functions, std::string& error);
