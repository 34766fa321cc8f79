/*
 * Answers the questions the link and page buttons share (language, edition, rate link, number
 * gate) and does their two outward steps, putting a page on screen and handing a link to the
 * device. No state is kept here: the settings are looked up from the App at call time, with a
 * fixed answer when it is missing.
 */
#include "screens/Pages.hpp"

#include "app/App.hpp"
#include "app/MgrLanguage.hpp"
#include "engine/UI.hpp"
#include "engine/Web.hpp"
#include "screens/QuitApp.hpp"

namespace pages {

bool UseChinese() {
    MgrLanguage* language = App::Language();
    // ChineseTraditional, like a missing language manager, gives false and so the English pages.
    return language && language->GetLanguage() == LanguageType::Chinese;
}

engine::GameObject* OpenPage(const std::string& templateName) {
    if (!engine::Templates::Has(templateName)) {
        App::LogWarning("No page \"" + templateName + "\"");
        return nullptr;
    }
    engine::GameObject* page =
        engine::Templates::Instantiate(templateName, engine::UIRoot::Get().transform());
    if (!page) return nullptr;
    // A scene without a QuitApp still gets its page, but the back key then does not know of it.
    if (auto* quit = engine::GameObject::FindObjectOfType<QuitApp>()) quit->RegisterView(*page);
    return page;
}

std::string RateUrl(ExportType edition) {
    const App* app = App::Instance();
    if (!app) return "";
    switch (edition) {
        case ExportType::GoogleFree:
            return app->_RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app->_RateUrlGooglePaid;
        case ExportType::AmazonFree:
            return app->_RateUrlAmazonFree;
        case ExportType::AmazonPaid:
            return app->_RateUrlAmazonPaid;
        case ExportType::HuaWeiFree:
            return app->_RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid:
            return app->_RateUrlHuaWeiPaid;
        case ExportType::ApplePay:
            return app->_RateUrlApplePay;
    }
    return "";
}

ExportType Edition() {
    const App* app = App::Instance();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

bool UseKidLock() {
    const App* app = App::Instance();
    // Without an App the gate stays on.
    return !app || app->_UseKidLock;
}

void OpenLink(const std::string& url) {
    // The game's own pages and stores are all https; anything else set in a template is refused.
    if (url.rfind("https://", 0) != 0) {
        App::LogWarning("Refused to open link \"" + url + "\": not https");
        return;
    }
    engine::UrlOpener::Open(url);
}

}  // namespace pages
