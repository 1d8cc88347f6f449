/*
 * Opens libcurl at run time and hands out a table of its functions. load() opens the library,
 * looks up each function and runs libcurl's global start; get() does this once and keeps the
 * outcome.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <optional>

namespace engine {

namespace {
// The soname of libcurl's ABI (unchanged since libcurl 7.16).
constexpr const char* kSoname = "libcurl.so.4";

template <typename Fn>
bool resolve(void* handle, const char* name, Fn& fn) {
    // Fn comes from curl's own declarations, so each looked-up address gets the matching
    // signature.
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) logf("http: {} has no {}", kSoname, name);
    return fn != nullptr;
}

std::optional<CurlLibrary> load() {
    // Kept open for the rest of the process: transfers may run until exit.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        logf("http: cannot load {}: {}", kSoname, dlerror());
        return std::nullopt;
    }
    CurlLibrary c;
    // The single & is deliberate: unlike &&, it runs each lookup, so the log names all missing
    // functions at once.
    const bool all =
        resolve(handle, "curl_global_init", c.globalInit) & resolve(handle, "curl_multi_init", c.multiInit) &
        resolve(handle, "curl_multi_cleanup", c.multiCleanup) &
        resolve(handle, "curl_multi_add_handle", c.multiAddHandle) &
        resolve(handle, "curl_multi_remove_handle", c.multiRemoveHandle) &
        resolve(handle, "curl_multi_perform", c.multiPerform) &
        resolve(handle, "curl_multi_info_read", c.multiInfoRead) & resolve(handle, "curl_easy_init", c.easyInit) &
        resolve(handle, "curl_easy_cleanup", c.easyCleanup) & resolve(handle, "curl_easy_setopt", c.easySetopt) &
        resolve(handle, "curl_easy_getinfo", c.easyGetinfo) & resolve(handle, "curl_easy_strerror", c.easyStrerror);
    if (!all) return std::nullopt;
    // easyStrerror is already resolved here, so a failed start can be logged in words.
    if (const CURLcode code = c.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        logf("http: libcurl did not start: {}", c.easyStrerror(code));
        return std::nullopt;
    }
    return c;
}
}  // namespace

const CurlLibrary* CurlLibrary::get() {
    // A failed load is remembered as well, so it is neither retried nor logged again.
    static const std::optional<CurlLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace engine
