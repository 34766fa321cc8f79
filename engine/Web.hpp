#pragma once
// Web requests and the platform services around them: reachability, device language, outbound links
// and the local analytics log.
#include "engine/io/WebModule.hpp"
#include "engine/io/WebRequest.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/platform/Locale.hpp"
#include "engine/platform/Network.hpp"
#include "engine/platform/UrlOpener.hpp"
