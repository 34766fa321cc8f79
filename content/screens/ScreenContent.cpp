#include "content/Register.hpp"

void RegisterScreenContent() {}
