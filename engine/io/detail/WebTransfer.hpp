#pragma once
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/WebRequest.hpp"

namespace engine {

// The curl side of a running request. Tearing it down takes the handle out of the multi stack and
// removes a download's temporary file, so a cancelled or failed transfer leaves nothing behind.
struct WebRequest::Transfer {
    WebRequest* request = nullptr;
    std::string* body = nullptr;  // the request's body; null for downloads (they write to `out`)
    std::size_t* received = nullptr;
    std::size_t cap = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::FILE* out = nullptr;
    std::filesystem::path tempPath;
    bool capExceeded = false;
    bool writeFailed = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Closes the temporary file; true when everything written reached it.
    bool CloseOutput();
    ~Transfer();
};

}  // namespace engine
