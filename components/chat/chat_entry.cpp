// kavelchat.so: the chat component's end. The shell calls EndKavelChat when it exits (and once
// more when its main window is destroyed); there is no chat session to end here, so the call
// does nothing and keeps nothing, however often it comes.
#include "atrium_sdk.h"

ATRIUM_EXPORT void EndKavelChat(void) {}
