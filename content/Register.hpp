#pragma once

// Registers every scene and template of the game with the engine, by the names the game asks for.
void RegisterContent();
