# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# The tools that the checks need. A plain configure uses what it finds: a check whose tool is
# missing is left out, or added disabled (moventa_add_check), and the feature summary at the end
# of the configure says which and why. With MOVENTA_REQUIRE_ALL_CHECKS, as in the builds of
# scripts/test and CI, a missing tool stops the configure with its name. A tool that is installed
# but cannot run on this machine is probed once here and its checks are disabled, under either
# option, with the reason in the summary.
include(FeatureSummary)

option(MOVENTA_REQUIRE_ALL_CHECKS "Stop the configure when a tool that a check needs is missing"
       OFF)
add_feature_info(MOVENTA_REQUIRE_ALL_CHECKS MOVENTA_REQUIRE_ALL_CHECKS
                 "every check must be able to run: a missing tool is a configure error")

set_property(GLOBAL PROPERTY MOVENTA_MISSING_TOOLS "")

# moventa_check_tools(<feature> PURPOSE <text> [PROGRAMS <var>=<name>[|<name>...] ...])
# Finds each program (into the cache variable <var>, under any of its names) and records the
# feature <feature> as enabled when all are found. Sets <feature>_FOUND in the caller's scope.
function(moventa_check_tools feature)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PURPOSE" "PROGRAMS")
    set(found TRUE)
    set(missing "")
    foreach(program IN LISTS arg_PROGRAMS)
        string(REPLACE "=" ";" parts "${program}")
        list(GET parts 0 variable)
        list(GET parts 1 names)
        string(REPLACE "|" ";" names "${names}")
        find_program(${variable} NAMES ${names})
        # A path given on the command line (-D<var>=<path>) is taken as it is, without a search:
        # one that names no file is a missing tool too.
        if(NOT ${variable} OR (IS_ABSOLUTE "${${variable}}" AND NOT EXISTS "${${variable}}"))
            set(found FALSE)
            list(GET names 0 first_name)
            list(APPEND missing ${first_name})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing_text)
        add_feature_info(${feature} found "${arg_PURPOSE} (missing: ${missing_text})")
        get_property(all_missing GLOBAL PROPERTY MOVENTA_MISSING_TOOLS)
        list(APPEND all_missing "${missing_text} for ${feature}")
        set_property(GLOBAL PROPERTY MOVENTA_MISSING_TOOLS "${all_missing}")
    else()
        add_feature_info(${feature} found "${arg_PURPOSE}")
    endif()
    set_property(GLOBAL PROPERTY MOVENTA_FEATURE_${feature} ${found})
    set(${feature}_FOUND ${found} PARENT_SCOPE)
endfunction()

# moventa_check_tool_table(<row>...)
# moventa_check_tools for each row "<feature>|<program> [<program>...]|<purpose>": each program is
# found into the cache variable of its name in capitals, with _ for - (desktop-file-validate into
# DESKTOP_FILE_VALIDATE). Sets each <feature>_FOUND in the caller's scope.
function(moventa_check_tool_table)
    foreach(row IN LISTS ARGN)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 feature)
        list(GET row 1 programs)
        list(GET row 2 purpose)
        string(REPLACE " " ";" programs "${programs}")
        set(found_as "")
        foreach(program IN LISTS programs)
            string(TOUPPER ${program} variable)
            string(REPLACE "-" "_" variable ${variable})
            list(APPEND found_as ${variable}=${program})
        endforeach()
        moventa_check_tools(${feature} PURPOSE "${purpose}" PROGRAMS ${found_as})
        set(${feature}_FOUND ${${feature}_FOUND} PARENT_SCOPE)
    endforeach()
endfunction()

# moventa_check_condition(<feature> <found> PURPOSE <text> MISSING <what>)
# Records a check that needs something other than a program (a Python module, say).
function(moventa_check_condition feature found)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PURPOSE;MISSING" "")
    set_property(GLOBAL PROPERTY MOVENTA_FEATURE_${feature} ${found})
    if(found)
        add_feature_info(${feature} TRUE "${arg_PURPOSE}")
    else()
        add_feature_info(${feature} FALSE "${arg_PURPOSE} (missing: ${arg_MISSING})")
        get_property(all_missing GLOBAL PROPERTY MOVENTA_MISSING_TOOLS)
        list(APPEND all_missing "${arg_MISSING} for ${feature}")
        set_property(GLOBAL PROPERTY MOVENTA_MISSING_TOOLS "${all_missing}")
    endif()
endfunction()

# moventa_probe_tool(<feature> REASON <text> [LOG <file>] [TIMEOUT <seconds>]
#                    COMMAND <command> [<argument>...])
# Runs the command once when the feature was found: a tool that is installed but cannot run here
# (a container that refuses ptrace, say) fails it, as does a command still running after TIMEOUT
# seconds (60 unless given). The feature's checks are then disabled and the summary lists the
# reason, with how the command ended, its last line and where its output went (LOG); that is no
# missing tool, so it stops no configure, but when every check is required the configure warns
# of it.
function(moventa_probe_tool feature)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "REASON;LOG;TIMEOUT" "COMMAND")
    get_property(found GLOBAL PROPERTY MOVENTA_FEATURE_${feature})
    if(NOT found)
        return()
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    if(arg_LOG)
        set(output OUTPUT_FILE ${arg_LOG} ERROR_FILE ${arg_LOG})
    else()
        set(output OUTPUT_QUIET ERROR_QUIET)
    endif()
    execute_process(COMMAND ${arg_COMMAND} RESULT_VARIABLE status ${output}
                    TIMEOUT ${arg_TIMEOUT})
    if(NOT status EQUAL 0)
        set(said "")
        if(arg_LOG AND EXISTS ${arg_LOG})
            file(STRINGS ${arg_LOG} lines REGEX "[^ \t]")
            list(POP_BACK lines last)
            if(last)
                string(STRIP "${last}" last)
                set(said ", its last words \"${last}\"")
            endif()
            set(said "${said}, see ${arg_LOG}")
        endif()
        set(why "${arg_REASON} (it ended with \"${status}\"${said})")
        set_property(GLOBAL PROPERTY MOVENTA_FEATURE_${feature} FALSE)
        add_feature_info(${feature}_runs FALSE "${feature} cannot run on this machine: ${why}")
        set(${feature}_FOUND FALSE PARENT_SCOPE)
        get_property(refused GLOBAL PROPERTY MOVENTA_REFUSED_TOOLS)
        list(APPEND refused "${feature}: ${why}")
        set_property(GLOBAL PROPERTY MOVENTA_REFUSED_TOOLS "${refused}")
    endif()
endfunction()

# moventa_add_check(<test> FEATURES <feature>... COMMAND <command> [<argument>...]
#                   [PROPERTIES <property> <value>...])
# Adds the test; when one of the features is missing or cannot run here, the test is added
# disabled, so that ctest lists it as not run.
function(moventa_add_check name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FEATURES;COMMAND;PROPERTIES")
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
    if(arg_PROPERTIES)
        set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
    foreach(feature IN LISTS arg_FEATURES)
        get_property(found GLOBAL PROPERTY MOVENTA_FEATURE_${feature})
        if(NOT found)
            set_tests_properties(${name} PROPERTIES DISABLED TRUE)
        endif()
    endforeach()
endfunction()

# Prints the summary and, when every check is required, stops on what is missing.
function(moventa_check_summary)
    feature_summary(WHAT ENABLED_FEATURES DISABLED_FEATURES
                    DESCRIPTION "Moventa's build and checks:")
    get_property(refused GLOBAL PROPERTY MOVENTA_REFUSED_TOOLS)
    if(refused AND MOVENTA_REQUIRE_ALL_CHECKS)
        list(JOIN refused "\n  " refused_text)
        message(WARNING "MOVENTA_REQUIRE_ALL_CHECKS is on, and tools that are installed cannot "
                        "run here; their checks are listed as not run:\n  ${refused_text}")
    endif()
    get_property(all_missing GLOBAL PROPERTY MOVENTA_MISSING_TOOLS)
    if(all_missing AND MOVENTA_REQUIRE_ALL_CHECKS)
        list(JOIN all_missing "; " missing_text)
        message(FATAL_ERROR
            "MOVENTA_REQUIRE_ALL_CHECKS is on, and tools that checks need are missing: "
            "${missing_text}. scripts/install-deps installs them all.")
    endif()
endfunction()
