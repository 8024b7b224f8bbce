# Runs at install time, included by the install rule of resources/CMakeLists.txt, which sets
# TEGARU_DESKTOP_TEMPLATE, TEGARU_DESKTOP_NAME, TEGARU_BINDIR and TEGARU_DESKTOP_DIR. Writes the
# desktop entry with Exec= set to the program's full path under the prefix of this install.
if(IS_ABSOLUTE "${TEGARU_BINDIR}")
    set(program "${TEGARU_BINDIR}/tegaru-copy")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${TEGARU_BINDIR}/tegaru-copy")
endif()
get_filename_component(program "${program}" ABSOLUTE)

# The desktop entry rules: a path with anything but plain characters is quoted, and inside the
# quotes " ` $ \ take a backslash, which the rules for strings then double; % is doubled in any case.
if(program MATCHES "[^A-Za-z0-9/._+-]")
    string(REPLACE "\\" "\\\\\\\\" program "${program}")
    foreach(special "\"" "`" "$")
        string(REPLACE "${special}" "\\\\${special}" program "${program}")
    endforeach()
    set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" TEGARU_EXEC "${program}")

# Written beside the template, one file per install prefix, so that installs into two prefixes at
# once do not meet.
get_filename_component(work "${TEGARU_DESKTOP_TEMPLATE}" DIRECTORY)
string(MD5 key "${TEGARU_EXEC}")
set(entry "${work}/desktop-${key}/${TEGARU_DESKTOP_NAME}")
configure_file("${TEGARU_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
if(NOT IS_ABSOLUTE "${TEGARU_DESKTOP_DIR}")
    set(TEGARU_DESKTOP_DIR "${CMAKE_INSTALL_PREFIX}/${TEGARU_DESKTOP_DIR}")
endif()
file(INSTALL "${entry}" DESTINATION "${TEGARU_DESKTOP_DIR}")
