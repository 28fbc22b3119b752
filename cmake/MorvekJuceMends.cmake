# Mends of faults in Debian's JUCE 7.0.5 that the VST3 wrapper compiles into the plug-in.
# Debian's files stay untouched: at configure time each module a mend names is copied into the
# build folder, the mend is made in the copy, and the VST3 compiles its wrapper from the copies
# (they come first on its include path, and the wrapper's sources are taken from them).
#
# A mend is a file under JUCE's modules folder, the text to change, exactly as JUCE has it, and
# the text it becomes. The text must be found exactly once, or configuring stops: so after a
# JUCE upgrade a mend can never silently vanish. If the new JUCE carries the mend, delete its
# morvek_mend_juce call (and, with none left, this file and its two calls); otherwise write the
# new JUCE's text into it.

set(MORVEK_MENDED_JUCE_DIR "${PROJECT_BINARY_DIR}/juce-mended")

# Records a mend; the mended text is kept in a variable named after the file, so several mends
# of one file apply one after another.
function(morvek_mend_juce file old new)
    string(MAKE_C_IDENTIFIER "${file}" key)

    if(DEFINED MORVEK_MENDED_TEXT_${key})
        set(text "${MORVEK_MENDED_TEXT_${key}}")
    else()
        file(READ "${JUCE_MODULES_DIR}/${file}" text)
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${JUCE_MODULES_DIR}/${file}")
        set(MORVEK_MENDED_FILES ${MORVEK_MENDED_FILES} "${file}" PARENT_SCOPE)
    endif()

    # how often the old text is there: what removing it shortens the file by, in its lengths
    string(REPLACE "${old}" "" without "${text}")
    string(LENGTH "${text}" textLength)
    string(LENGTH "${without}" withoutLength)
    string(LENGTH "${old}" oldLength)
    math(EXPR found "(${textLength} - ${withoutLength}) / ${oldLength}")

    if(NOT found EQUAL 1)
        message(FATAL_ERROR "A mend of JUCE (cmake/MorvekJuceMends.cmake) no longer applies: "
            "${JUCE_MODULES_DIR}/${file} holds the text to change ${found} times, not once. "
            "The mends were written for JUCE 7.0.5; this is JUCE ${JUCE_VERSION}. If it carries the "
            "mend already, delete the mend; if not, write its text into the mend. The text:\n${old}")
    endif()

    string(REPLACE "${old}" "${new}" text "${text}")
    set(MORVEK_MENDED_TEXT_${key} "${text}" PARENT_SCOPE)
endfunction()

# Copies every module a mend names, writes the mended files into the copies and builds the
# VST3 target's wrapper from them. A file is written only when it changes, so configuring
# again rebuilds nothing.
function(morvek_build_with_mended_juce target)
    if(NOT MORVEK_MENDED_FILES)
        return()
    endif()

    set(modules)
    foreach(file IN LISTS MORVEK_MENDED_FILES)
        string(REGEX MATCH "^[^/]+" module "${file}")
        list(APPEND modules ${module})
    endforeach()
    list(REMOVE_DUPLICATES modules)

    foreach(module IN LISTS modules)
        file(GLOB_RECURSE moduleFiles RELATIVE "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/${module}/*")

        foreach(file IN LISTS moduleFiles)
            get_filename_component(folder "${MORVEK_MENDED_JUCE_DIR}/${file}" DIRECTORY)
            file(MAKE_DIRECTORY "${folder}")
            string(MAKE_C_IDENTIFIER "${file}" key)

            if(DEFINED MORVEK_MENDED_TEXT_${key})
                # CMake reads text with its line ends made plain; JUCE's files end lines with CR LF
                set(text "${MORVEK_MENDED_TEXT_${key}}")
                file(READ "${JUCE_MODULES_DIR}/${file}" firstBytes LIMIT 4096 HEX)
                if(firstBytes MATCHES "^(..)*0d0a")
                    string(REPLACE "\n" "\r\n" text "${text}")
                endif()
                file(WRITE "${MORVEK_MENDED_JUCE_DIR}/${file}.new" "${text}")
                file(COPY_FILE "${MORVEK_MENDED_JUCE_DIR}/${file}.new" "${MORVEK_MENDED_JUCE_DIR}/${file}" ONLY_IF_DIFFERENT)
                file(REMOVE "${MORVEK_MENDED_JUCE_DIR}/${file}.new")
            else()
                file(COPY_FILE "${JUCE_MODULES_DIR}/${file}" "${MORVEK_MENDED_JUCE_DIR}/${file}" ONLY_IF_DIFFERENT)
            endif()
        endforeach()
    endforeach()

    # The wrapper's own sources are compiled in the consumer; JUCE's CMake package names them by
    # their paths in its modules folder. Configuring stops if they no longer lead to the copy.
    if(juce_audio_plugin_client IN_LIST modules)
        get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
        list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/juce_audio_plugin_client/"
             "${MORVEK_MENDED_JUCE_DIR}/juce_audio_plugin_client/" OUTPUT_VARIABLE mended)
        set(wrapper "${MORVEK_MENDED_JUCE_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
        if(NOT wrapper IN_LIST mended)
            message(FATAL_ERROR "The VST3 wrapper would not be compiled from the mended copy of JUCE: "
                "its sources are ${sources}")
        endif()
        set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${mended}")
    endif()

    # the copies' headers before Debian's, for the wrapper's includes of other modules' headers
    target_include_directories(${target} BEFORE PRIVATE "${MORVEK_MENDED_JUCE_DIR}")

    # A build made before a mend was added has the wrapper depend on Debian's file, which never
    # changes: the mended files are named as its dependencies, so adding a mend rebuilds it.
    list(TRANSFORM MORVEK_MENDED_FILES PREPEND "${MORVEK_MENDED_JUCE_DIR}/" OUTPUT_VARIABLE mendedFiles)
    get_target_property(wrapperSources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    set_source_files_properties(${wrapperSources} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${mendedFiles}")
endfunction()

# JUCE 7.0.5 keeps the run loops of the plug-in's open views in a multiset and, when a view
# goes, erases every entry equal to its run loop. Ardour and JUCE's own hosting give every view
# the same run loop, so closing or deleting one instance's view detaches the plug-in from the
# host altogether: every other editor in the process stops repainting and taking the mouse and
# keyboard. The mend erases one entry, as later JUCE releases do.
morvek_mend_juce(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    [=[refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });]=]
    [=[refreshAttachedEventLoop ([this, runLoop]
            {
                const auto entry = hostRunLoops.find (runLoop);

                if (entry != hostRunLoops.end())
                    hostRunLoops.erase (entry);
            });]=])

# JUCE 7.0.5's VST3 wrapper copies each input bus's channel map, a vector among its members, for
# every block it hands the plug-in: one allocation per block on the host's audio thread. The
# mend reads the map in place, as the output buses already are. The header is included only by
# the wrapper here (the plug-in hosts no VST3), so the mended copy reaches nothing else.
morvek_mend_juce(juce_audio_processors/format_types/juce_VST3Common.h
    [=[const auto mapping = map[busIndex];]=]
    [=[const auto& mapping = map[busIndex];]=])
