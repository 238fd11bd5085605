// The administration tool reaching for a message box, which the check refuses.
#include "dialogs/message_box.h"
