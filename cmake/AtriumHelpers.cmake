# Adds every direct child folder of DIR that has a CMakeLists.txt, so a new part of the
# system only needs its own CMakeLists.txt.
function(atrium_add_subdirs dir)
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
    list(SORT children)
    foreach(child ${children})
        get_filename_component(sub ${child} DIRECTORY)
        add_subdirectory(${dir}/${sub})
    endforeach()
endfunction()

# atrium_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT] [FIXTURES f1 f2])
# One GoogleTest executable; every test case is registered with CTest. QT runs it on the
# offscreen platform with a QApplication made by the shared test main. FIXTURES names CTest
# fixtures every test case needs (the database servers: db_servers); the test cases also take
# them as resource locks, one at a time, since they share the fixture's state.
function(atrium_test name)
    cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;FIXTURES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_QT)
        target_link_libraries(${name} PRIVATE ${T_LIBS} atrium_testsupport_qt GTest::gtest Qt6::Widgets)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} atrium_testsupport_main atrium_testsupport GTest::gtest)
    endif()
    target_compile_definitions(${name} PRIVATE
        ATRIUM_STAGE_DIR="${ATRIUM_STAGE_DIR}"
        ATRIUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set(fixture_properties)
    if(T_FIXTURES)
        string(REPLACE ";" "\\;" fixtures "${T_FIXTURES}")
        set(fixture_properties FIXTURES_REQUIRED "${fixtures}" RESOURCE_LOCK "${fixtures}")
    endif()
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${fixture_properties}
        DISCOVERY_TIMEOUT 60)
endfunction()
