#include "content/Register.hpp"

void RegisterAppContent() {}
