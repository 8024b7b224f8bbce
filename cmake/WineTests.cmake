# The tests of a Windows build made on Linux run under Wine: in a Wine prefix of the build folder's own,
# made by the first test and shut down by the last, offscreen, and with the DLLs found through WINEPATH.
# Wine hands no QT_ variable to a Windows program; it passes WINEQT_ ones on without the prefix.

set(TEGARU_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)

# Where the DLLs are: Qt's, ICU's (the same folder when build-qt made both), and the mingw-w64 run time
# (libstdc++, libgcc_s, winpthread).
get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _qt_core_dll)
    get_target_property(_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(_qt_bin ${_qt_core_dll} DIRECTORY)
get_filename_component(_icu_bin ${ICU_INCLUDE_DIR}/../bin ABSOLUTE)
set(_wine_path ${_qt_bin} ${_icu_bin})
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE _runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_runtime_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
    endif()
    get_filename_component(_runtime_dir ${_runtime_path} DIRECTORY)
    get_filename_component(_runtime_dir ${_runtime_dir} ABSOLUTE)
    list(APPEND _wine_path ${_runtime_dir})
endforeach()
list(REMOVE_DUPLICATES _wine_path)
# Wine's PATH separator is CMake's list separator: escaped, it survives as one entry of a test's
# environment, as long as no list operation unescapes it (tegaru_wine_test_environment puts it first).
string(REPLACE ";" "\\;" TEGARU_WINE_PATH "${_wine_path}")

# Qt's offscreen platform on Windows reads the fonts of one folder: the faces that the layout falls
# back to on Linux, linked here.
set(TEGARU_WINE_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${TEGARU_WINE_FONTS})
file(GLOB _fonts /usr/share/fonts/opentype/ipafont-gothic/*.ttf /usr/share/fonts/truetype/motoya-l-maruberi/*.ttf
     /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(font IN LISTS _fonts)
    get_filename_component(_name ${font} NAME)
    file(CREATE_LINK ${font} ${TEGARU_WINE_FONTS}/${_name} SYMBOLIC)
endforeach()

# Without Mono and Gecko, which a new prefix would offer to download.
set(TEGARU_WINE_ENVIRONMENT "WINEPREFIX=${TEGARU_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml="
    "WINEQT_QPA_FONTDIR=${TEGARU_WINE_FONTS}" "WINEQT_FORCE_STDERR_LOGGING=1")

get_filename_component(_wine_dir ${CMAKE_CROSSCOMPILING_EMULATOR} DIRECTORY)
find_program(TEGARU_WINESERVER NAMES wineserver HINTS ${_wine_dir} REQUIRED)
add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
# Ends whatever a test left running; a server that has already gone is no failure.
add_test(NAME wine_shutdown COMMAND sh -c "\"$0\" --kill || true" ${TEGARU_WINESERVER})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TEGARU_WINE_ENVIRONMENT}"
                                            TIMEOUT 300)
set_tests_properties(wine_shutdown PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TEGARU_WINE_ENVIRONMENT}")

function(tegaru_wine_test_environment name)
    set(environment "WINEPATH=${TEGARU_WINE_PATH}")
    foreach(variable IN LISTS TEGARU_WINE_ENVIRONMENT ARGN)
        if(variable MATCHES "^QT_")
            list(APPEND environment WINE${variable})
        else()
            list(APPEND environment ${variable})
        endif()
    endforeach()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED wine)
endfunction()

# Qt finds its plugins and its Japanese texts through a qt.conf beside the test programs: the plugins in
# the Qt tree, the texts in Debian's folder (a .qm file is the same on every system), which the tree of
# Qt for Windows does not carry. Wine's drive Z: is the root of this machine.
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
    set(_qt_conf_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
else()
    set(_qt_conf_dir ${CMAKE_BINARY_DIR})
endif()
get_filename_component(_qt_prefix ${_qt_bin}/.. ABSOLUTE)
file(WRITE ${_qt_conf_dir}/qt.conf "[Paths]\nPrefix=Z:${_qt_prefix}\nTranslations=Z:/usr/share/qt6/translations\n")
