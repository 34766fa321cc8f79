/*
 * Turns a dotted place such as "privacy.english" into a link from a JSON table. The named getters
 * build that place and go through Get, which searches the table loaded from the resources;
 * FromText searches a table parsed from its argument. Both end in Lookup, so the same checks apply
 * to either source.
 */
#include "app/OutboundLinks.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/Resources.hpp"

namespace {

nlohmann::json Parse(const std::string& text) {
    // With exceptions switched off, malformed text yields a discarded value. That is no object, so
    // it becomes an empty table, and the searches in Lookup can rely on having an object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

const nlohmann::json& Table() {
    // Loaded on the first call and kept, so a missing table is reported here once; after that each
    // lookup gives its own warning.
    static const nlohmann::json table = [] {
        auto text = engine::Resources::Load<engine::TextAsset>("Jsons/Links");
        if (!text) App::LogWarning("No link table \"Jsons/Links.json\"");
        return text ? Parse(text->text) : nlohmann::json::object();
    }();
    return table;
}

// "group.key" or "key" in a table.
std::string Lookup(const nlohmann::json& table, const std::string& where) {
    const nlohmann::json* node = &table;
    std::string rest = where;
    // For "rate.GoogleFree" one pass moves node to the "rate" object and leaves "GoogleFree" in
    // rest. A missing or non-object group sets node to null, which ends the loop.
    for (auto dot = rest.find('.'); node && dot != std::string::npos; dot = rest.find('.')) {
        auto it = node->find(rest.substr(0, dot));
        node = it != node->end() && it->is_object() ? &*it : nullptr;
        rest = rest.substr(dot + 1);
    }
    std::string link;
    if (node)
        if (auto it = node->find(rest); it != node->end() && it->is_string()) link = it->get<std::string>();
    if (link.empty()) {
        App::LogWarning("No link \"" + where + "\" in \"Jsons/Links.json\"");
        return "";
    }
    if (link.rfind("https://", 0) != 0) {
        App::LogWarning("The link \"" + where + "\" is not https and is not used");
        return "";
    }
    return link;
}

}  // namespace

const char* OutboundLinks::StoreFamily(ExportType edition) {
    switch (edition) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return "google";
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return "amazon";
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return "huawei";
        case ExportType::ApplePay:
            return "apple";
    }
    return "google";
}

const char* OutboundLinks::EditionName(ExportType edition) {
    switch (edition) {
        case ExportType::GoogleFree:
            return "GoogleFree";
        case ExportType::GooglePaid:
            return "GooglePaid";
        case ExportType::AmazonFree:
            return "AmazonFree";
        case ExportType::AmazonPaid:
            return "AmazonPaid";
        case ExportType::HuaWeiFree:
            return "HuaWeiFree";
        case ExportType::HuaWeiPaid:
            return "HuaWeiPaid";
        case ExportType::ApplePay:
            return "ApplePay";
    }
    return "";
}

std::string OutboundLinks::Get(const std::string& where) {
    return Lookup(Table(), where);
}

std::string OutboundLinks::FromText(const std::string& jsonText, const std::string& where) {
    return Lookup(Parse(jsonText), where);
}

std::string OutboundLinks::Rate(ExportType edition) {
    const std::string name = EditionName(edition);
    // An unknown edition returns early, without looking up "rate." and logging a warning.
    return name.empty() ? std::string() : Get("rate." + name);
}

std::string OutboundLinks::Privacy(bool chinese) {
    return Get(chinese ? "privacy.chinese" : "privacy.english");
}

std::string OutboundLinks::Contact(bool chinese) {
    return Get(chinese ? "contact.chinese" : "contact.english");
}

std::string OutboundLinks::Consent() {
    return Get("consent");
}
