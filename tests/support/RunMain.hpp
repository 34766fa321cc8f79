#pragma once
#include <string>
#include <vector>

#include "engine/platform/Application.hpp"

namespace engine {

// The game's entry point run in this process, with what it printed.
struct MainOutcome {
    int status = -1;
    std::string out, err;  // stdout and stderr
};

// Runs Application::Main with these arguments (the program name is added) while catching stdout and
// stderr. No engine may be running.
MainOutcome RunMain(std::vector<std::string> args, const GameConfig& game);

// Everything written to a file descriptor so far (read from its start); the descriptor stays open.
std::string ReadFromStart(int fd);

// Lines in a text (newlines counted).
int CountLines(const std::string& text);

}  // namespace engine
