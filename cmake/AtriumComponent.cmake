# atrium_component(TARGET OUTPUT SOURCES ... [LIBS ...])
# A replacement product library, staged as OUTPUT.so beside the shell (the shell asks for
# OUTPUT.dll and finds OUTPUT.so). Only the entries marked ATRIUM_EXPORT are exported: the
# static libraries linked in stay private to the component, so it never binds to the shell's
# copies of them by accident, and it has a process state of its own; what it needs from the
# shell it looks up through the SDK.
function(atrium_component target output)
    cmake_parse_arguments(C "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${C_SOURCES}
                ${CMAKE_SOURCE_DIR}/components/common/component_state.cpp)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output} PREFIX "" SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY ${ATRIUM_STAGE_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # atrium_component_host: components/common.
    target_link_libraries(${target} PRIVATE atrium_component_host ${C_LIBS})
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,defs)
endfunction()
