/*
 * Starts the engine and hands it content registration and the first scene.
 */
#include "content/Register.hpp"
#include "engine/platform/Application.hpp"

int main(int argc, char** argv) {
    return engine::Application::Main(
        argc, argv, {.registerContent = [] { RegisterContentAndStartApp(); }, .firstScene = kFirstScene});
}
