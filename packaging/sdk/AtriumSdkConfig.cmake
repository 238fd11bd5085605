# find_package(AtriumSdk): the target Atrium::Sdk carries the include path of the plug-in
# headers (atrium_sdk.h, atrium_sdk_qt.h); ATRIUM_PLUGIN_DIR is the folder the installed shell
# loads plug-ins from.
get_filename_component(_atrium_sdk_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET Atrium::Sdk)
    add_library(Atrium::Sdk INTERFACE IMPORTED)
    set_target_properties(Atrium::Sdk PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${_atrium_sdk_prefix}/include/atrium")
endif()
set(ATRIUM_PLUGIN_DIR "/opt/atrium/plugins")
set(AtriumSdk_INCLUDE_DIRS "${_atrium_sdk_prefix}/include/atrium")
unset(_atrium_sdk_prefix)
