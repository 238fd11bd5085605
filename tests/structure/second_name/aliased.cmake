# A target with a second name, which the check refuses.
add_library(atrium_lists ALIAS atrium_navigation)
