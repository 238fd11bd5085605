#pragma once
// A configuration header that reaches up into the shell: the check must refuse it.
#include "shell/main_window.h"
