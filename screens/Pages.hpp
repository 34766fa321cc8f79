#pragma once
#include <string>

#include "engine/Core.hpp"

enum class ExportType;

// What the privacy, contact and rate pieces share.
namespace pages {

// The pages' language rule: Chinese shows the Chinese picture or template, every other language the
// English one.
bool UseChinese();

// Instantiates a page template under the active scene's UI root and registers it with the scene's
// QuitApp, so that the back key closes it. Null (with a warning) when the template is missing.
engine::GameObject* OpenPage(const std::string& templateName);

// The edition's rate link from the App's settings ("" when the App is missing).
std::string RateUrl(ExportType edition);
// The App's edition and whether links leaving the game pass the number gate first.
ExportType Edition();
bool UseKidLock();

// Hands a link to the device through UrlOpener, never through a shell; a link that is not https is
// refused with a warning.
void OpenLink(const std::string& url);

}  // namespace pages
