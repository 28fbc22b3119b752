# Settings every target that compiles JUCE shares. Debian's JUCE builds its audio-format
# and image code against system libraries without linking them: the codecs we never use
# are switched off, and the image libraries are linked from pkg-config.
set(MORVEK_JUCE_DEFINITIONS
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_MODAL_LOOPS_PERMITTED=0)

# Parses the given JUCE headers once for a target's own sources when MORVEK_PRECOMPILE_HEADERS
# is on. JUCE's module sources set switches before they include the module headers, so they are
# left to parse them themselves. Not for the tests: clang 22 with a precompiled header and
# delayed template parsing misreads libstdc++'s __is_pointer in GoogleTest's comparisons.
function(morvek_precompile_headers target)
    if(NOT MORVEK_PRECOMPILE_HEADERS)
        return()
    endif()

    target_precompile_headers(${target} PRIVATE ${ARGN})

    file(GLOB juceModuleSources ${JUCE_MODULES_DIR}/*/*.cpp)
    set_source_files_properties(${juceModuleSources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Compiles a target's own sources in groups, each group parsing JUCE's headers once, which is
# most of what a source costs to compile. JUCE's module sources stay on their own.
function(morvek_unity_build target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    file(GLOB juceModuleSources ${JUCE_MODULES_DIR}/*/*.cpp)
    set_source_files_properties(${juceModuleSources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Lets a test, benchmark or tool link a library that already holds a compiled JUCE,
# taking its include folders and definitions instead of compiling JUCE a second time.
function(morvek_use_juce_from consumer provider)
    target_link_libraries(${consumer} PRIVATE ${provider} PkgConfig::JUCE_SYSTEM_LIBS)
    target_include_directories(${consumer} PRIVATE $<TARGET_PROPERTY:${provider},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${consumer} PRIVATE $<TARGET_PROPERTY:${provider},COMPILE_DEFINITIONS>)
endfunction()
