#pragma once
#include <string>

#include "app/App.hpp"

// Every address the game opens outside itself, read once from "Jsons/Links.json" in the resource
// folders: the rate page of each edition, the privacy and contact pages in English and Chinese, and
// the consent view's policy page. Only https links are handed out; a missing file, a missing key or
// any other scheme gives "" with a warning (UrlOpener then refuses to open it).
class OutboundLinks {
public:
    static std::string Rate(ExportType edition);
    static std::string Privacy(bool chinese);
    static std::string Contact(bool chinese);
    static std::string Consent();

    // A link by its place in the table: "rate.GoogleFree", "privacy.english", "consent".
    static std::string Get(const std::string& where);
    // The same rule over a given table text (for checking a table before it ships).
    static std::string FromText(const std::string& jsonText, const std::string& where);

    // The store family of an edition as used for the keys of "promotion" and "stores": "google",
    // "amazon", "huawei" or "apple".
    static const char* StoreFamily(ExportType edition);

    // The edition's member name as used for the keys of "rate" ("GoogleFree", ...); "" when unknown.
    static const char* EditionName(ExportType edition);
};
