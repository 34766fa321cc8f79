#include "content/Register.hpp"

void RegisterFieldContent() {}
