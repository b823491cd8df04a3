// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cfitsio.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#ifndef STARLOOM_CFITSIO_SONAME
#error "STARLOOM_CFITSIO_SONAME must be defined by the build"
#endif

namespace {

std::string LastLoaderError()
{
    // dlerror gives the latest loader error and clears it, so it can return null; the fallback
    // text covers that case.
    const char* reason = dlerror();
    return reason ? reason : "unknown reason";
}

template <class Function>
bool Take(void* library, const char* name, Function& function, std::string& error)
{
    // dlsym hands back a plain pointer, and the cast gives it the exact function type that
    // decltype took from cfitsio's header.
    function = reinterpret_cast<Function>(dlsym(library, name));
    // A missing name goes into `error` with the loader's own reason.
    if (!function)
        error = "the FITS library lacks " + std::string(name) + " (" + LastLoaderError() + ")";
    return function != nullptr;
}

}  // namespace

bool LoadCfitsio(const char* soname, Cfitsio& functions, std::string& error)
{
    // Local, so that its names cannot stand in for anyone else's; loaded
    // whole now, so that a missing function shows here and not mid-file.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "the FITS library could not be loaded (" + LastLoaderError() + ")";
        return false;
    }
    // The && chain stops at the first missing function, so `error` names only that one and the
    // members after it are not assigned. The handle is kept open, so every pointer taken stays
    // valid for the rest of the process.
    return Take(library, "ffimem", functions.createMemoryFile, error)
           && Take(library, "ffcrim", functions.createImage, error) && Take(library, "ffpky", functions.writeKey, error)
           && Take(library, "ffpcom", functions.writeComment, error)
           && Take(library, "ffphis", functions.writeHistory, error)
           && Take(library, "ffrdef", functions.defineHeader, error)
           && Take(library, "ffppr", functions.writeImage, error)
           && Take(library, "ffghadll", functions.headerAddresses, error)
           && Take(library, "ffclos", functions.closeFile, error)
           && Take(library, "ffgerr", functions.statusText, error)
           && Take(library, "ffgmsg", functions.nextErrorMessage, error)
           && Take(library, "ffcmsg", functions.clearErrorMessages, error);
}

const Cfitsio* TheCfitsio(std::string& error)
{
    static std::mutex loading;
    static Cfitsio functions;
    static bool loaded = false;
    // The mutex makes concurrent first calls load only once. `loaded` turns true only when every
    // function was found, so a failed load is tried again on the next call, and a partly filled
    // `functions` is never handed out.
    const std::lock_guard<std::mutex> lock(loading);
    if (!loaded)
        loaded = LoadCfitsio(STARLOOM_CFITSIO_SONAME, functions, error);
    return loaded ? &functions : nullptr;
}
