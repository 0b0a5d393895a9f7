// HttpTransfer in the browser: the page's fetch (emscripten_fetch). A blocking exchange is only
// possible off the page's main thread, so a build without worker threads answers every call
// with a clear error, and the services carry on offline as they do without a network.
// The browser's request timeout covers the whole exchange, redirects included, and the browser
// bounds a reply's headers itself; it also chooses the compression (a page may not set
// Accept-Encoding) and inflates before the game sees a byte, so the caps here judge the reply as
// it reaches the game: the inflated body and the headers' length.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/sdk/HttpTransfer.h"

namespace platform {

namespace {

// The outcome of a finished fetch within the caps; closes the fetch.
HttpResult Finish(emscripten_fetch_t* fetch, std::size_t maxBodyBytes, std::size_t maxHeaderBytes) {
    HttpResult r;
    r.status = fetch->status;
    if (r.status == 0) r.error = "no answer (offline, blocked or timed out)";
    else if (r.status < 200 || r.status >= 300) r.error = "status " + std::to_string(r.status);
    else if (emscripten_fetch_get_response_headers_length(fetch) > maxHeaderBytes)
        r.error = "headers larger than " + std::to_string(maxHeaderBytes) + " bytes";
    else if (static_cast<std::size_t>(fetch->numBytes) > maxBodyBytes)
        r.error = "answer larger than " + std::to_string(maxBodyBytes) + " bytes";
    else {
        r.ok = true;
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return r;
}

HttpResult Exchange(const char* method, std::string_view url, std::string_view contentType, const std::string& body,
                    const HttpLimits& limits) {
    const auto address = HttpAddress::Parse(url);
    if (!address) return {false, 0, {}, HttpAddress::Refusal(url)};
    if (emscripten_is_main_browser_thread()) return {false, 0, {}, "no HTTP from the page's main thread in this build"};
    if (limits.cancel && limits.cancel->cancelled()) return {false, 0, {}, "cancelled"};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned>(std::lround(std::max(0.05, limits.timeoutSeconds) * 1000.0));
    const std::string type(contentType);
    const char* headers[] = {"Content-Type", type.c_str(), nullptr};
    if (!type.empty()) attr.requestHeaders = headers;
    if (!body.empty()) attr.requestData = body.data(), attr.requestDataSize = body.size();
    const std::string target(url);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, target.c_str());
    if (!fetch) return {false, 0, {}, "the browser refused the request"};
    HttpResult r = Finish(fetch, limits.maxBodyBytes, limits.maxHeaderBytes);
    if (limits.cancel && limits.cancel->cancelled()) return {false, r.status, {}, "cancelled"};
    return r;
}

} // namespace

HttpResult HttpTransfer::Get(std::string_view url, const HttpLimits& limits) {
    return Exchange("GET", url, {}, {}, limits);
}

HttpResult HttpTransfer::Post(std::string_view url, std::string_view contentType, const std::string& body,
                              const HttpLimits& limits) {
    return Exchange("POST", url, contentType, body, limits);
}

namespace {
struct AsyncGet {
    std::function<void(HttpResult)> done;
    std::size_t maxBodyBytes = 0;
    std::size_t maxHeaderBytes = 0;
    HttpCancel* cancel = nullptr;
};

void FinishAsync(emscripten_fetch_t* fetch) {
    auto* get = static_cast<AsyncGet*>(fetch->userData);
    HttpResult r = Finish(fetch, get->maxBodyBytes, get->maxHeaderBytes);
    if (get->cancel && get->cancel->cancelled()) r = {false, r.status, {}, "cancelled"};
    auto done = std::move(get->done);
    delete get;
    done(std::move(r));
}
} // namespace

void HttpTransfer::GetAsync(std::string_view url, const HttpLimits& limits, std::function<void(HttpResult)> done) {
    if (!HttpAddress::Parse(url)) {
        done({false, 0, {}, HttpAddress::Refusal(url)});
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::lround(std::max(0.05, limits.timeoutSeconds) * 1000.0));
    attr.onsuccess = &FinishAsync;
    attr.onerror = &FinishAsync;
    attr.userData = new AsyncGet{std::move(done), limits.maxBodyBytes, limits.maxHeaderBytes, limits.cancel};
    const std::string target(url);
    emscripten_fetch(&attr, target.c_str());
}

bool HttpTransfer::HasWorkerThreads() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return true;
#else
    return false;
#endif
}

// The browser checks certificates itself.
bool HttpTransfer::SupportsHttps() {
    return true;
}

} // namespace platform
