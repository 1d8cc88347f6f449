#pragma once
// libcurl, opened the first time a transfer needs it. The library and the TLS and name
// libraries it pulls in cost several MB of resident memory just by being loaded, so a run that
// never goes online (a headless race, most tests) never loads them.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    /// The library, loaded and initialised on the first call (thread-safe); null when it cannot
    /// be loaded (one log line says why), and every later call says the same.
    static const CurlLibrary* get();
};

}  // namespace engine
