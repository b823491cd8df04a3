# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once the package is made: every member of the .deb (an ar
# archive: debian-binary, the control and the data archives) gets mode
# 0644, as dpkg-deb gives them. CPack copies the modes of the files it
# wrote, which follow the umask of whoever runs cpack, so two builds of one
# source would otherwise differ by their builders' umasks. The mode is the
# 8-character octal field at offset 40 of each member's 60-byte header.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(mode_file "${package}.mode")
    file(WRITE "${mode_file}" "100644  ")
    file(SIZE "${package}" package_size)
    set(offset 8)  # after the archive's magic, "!<arch>\n"
    while(offset LESS package_size)
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package} is not an ar archive as expected (at byte ${offset})")
        endif()
        math(EXPR mode_offset "${offset} + 40")
        execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
                        INPUT_FILE "${mode_file}" RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "cannot set the mode of a member of ${package}")
        endif()
        # Members start at even offsets.
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE "${mode_file}")
endforeach()
