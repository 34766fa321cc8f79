#pragma once
// Web requests and the platform services around them: reachability, device language, outbound links
// and the local analytics log.
#include "engine/io/WebModule.hpp"
#include "engine/io/WebRequest.hpp"
