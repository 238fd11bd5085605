#pragma once
// Control tags live with the workbench, which numbers its buttons by them.
#include "workbench/control_tags.h"
