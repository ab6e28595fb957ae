# Precompiled headers shared by our targets. Every unit parses the standard library (and many fmt
# and GoogleTest) again, about a fifth of its compile time; a handful of donor targets build that
# once each, and every target whose macros agree reuses the donor's header (REUSE_FROM).
#
# GCC takes a precompiled header only if every macro defined when it was built is defined the
# same way in the user, and no macro the user adds appears in it. So a target gets the donor
# matching the macros it ends up with; one whose macros would touch the headers (SDL's
# -D_REENTRANT, say) keeps parsing them itself. CMake adds -Winvalid-pch, which -Werror turns
# into a build error, so a wrong pick cannot pass unnoticed.

set(MAGEBORN_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <cstdio> <cstdlib>
  <cstring> <deque> <filesystem> <fstream> <functional> <iomanip> <limits> <map> <memory>
  <mutex> <optional> <random> <set> <span> <sstream> <string> <string_view> <thread> <tuple>
  <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(MAGEBORN_PCH_FMT <fmt/format.h>)
set(MAGEBORN_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# ccache caches a unit that uses a precompiled header only if told to accept the header's macros
# and time macros and the .gch being newer than the compile started; set for those targets only.
if(CCACHE_PROGRAM)
  set(MAGEBORN_PCH_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

# GCC 12's flow warnings misfire on std::string concatenation (`std::string("a(") + b` reported
# as reading or writing past the string), a known fault of that release; with the standard
# library precompiled its inlining takes that path in ordinary code. Pragmas do not reach it, so
# these users turn the four off on GCC 12 only; later releases keep them.
set(MAGEBORN_PCH_GCC12_OFF -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
set(MAGEBORN_PCH_OPTIONS
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:${MAGEBORN_PCH_GCC12_OFF}>")

function(_mageborn_pch_use target)
  target_compile_options(${target} PRIVATE ${MAGEBORN_PCH_OPTIONS})
  if(MAGEBORN_PCH_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${MAGEBORN_PCH_LAUNCHER}")
  endif()
endfunction()

function(_mageborn_pch_donor name)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledDonor.cpp)
  target_link_libraries(${name} PRIVATE mageborn_warnings ${ARGN})
  _mageborn_pch_use(${name})
endfunction()

_mageborn_pch_donor(mageborn_pch_std)
target_precompile_headers(mageborn_pch_std PRIVATE ${MAGEBORN_PCH_STD})
_mageborn_pch_donor(mageborn_pch_fmt fmt::fmt)
target_precompile_headers(mageborn_pch_fmt PRIVATE ${MAGEBORN_PCH_STD} ${MAGEBORN_PCH_FMT})

# A target's own precompiled header, on top of the standard library's, for a library whose
# every file parses the same heavy headers.
function(mageborn_precompile target)
  target_precompile_headers(${target} PRIVATE ${MAGEBORN_PCH_STD} ${ARGN})
  _mageborn_pch_use(${target})
endfunction()

# The macros a target compiles with: its own and those of everything it links, following what
# passes usage requirements on (not $<LINK_ONLY:...>). -D options count as macros too.
function(_mageborn_pch_macros target out)
  set(seen "")
  set(macros "")
  set(queue ${target})
  set(first TRUE)
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue t)
    list(LENGTH queue left)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(props INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
    set(links INTERFACE_LINK_LIBRARIES)
    if(first)
      set(props COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set(links LINK_LIBRARIES)
      set(first FALSE)
    endif()
    foreach(p ${props})
      get_target_property(values ${t} ${p})
      if(NOT values)
        continue()
      endif()
      foreach(v ${values})
        if(v MATCHES "^-D(.+)$")
          set(v ${CMAKE_MATCH_1})
        elseif(p MATCHES "OPTIONS$")
          continue()
        endif()
        # A generator expression's macro is its last word ($<$<BOOL:OFF>:JSON_DIAGNOSTICS>).
        string(REGEX REPLACE "^\\$<.*:" "" v "${v}")
        string(REGEX REPLACE "[=>].*$" "" v "${v}")
        list(APPEND macros "${v}")
      endforeach()
    endforeach()
    foreach(l ${links})
      get_target_property(values ${t} ${l})
      if(NOT values)
        continue()
      endif()
      foreach(v ${values})
        if(NOT v MATCHES "^\\$<LINK_ONLY:")
          string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" v "${v}")
          list(APPEND queue ${v})
          list(LENGTH queue left)
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES macros)
  set(${out} ${macros} PARENT_SCOPE)
endfunction()

# Macros that none of the precompiled headers reads.
set(MAGEBORN_PCH_UNREAD_MACROS "^(MAGEBORN_|BOOST_|SPDLOG_|JSON_|TOML_|B2_SHARED$|CLI11_)")

function(_mageborn_pch_pick target out)
  _mageborn_pch_macros(${target} macros)
  set(fmt FALSE)
  set(test FALSE)
  foreach(m ${macros})
    if(m STREQUAL "FMT_SHARED")
      set(fmt TRUE)
    elseif(m STREQUAL "GTEST_HAS_PTHREAD" OR m STREQUAL "GTEST_LINKED_AS_SHARED_LIBRARY")
      set(test TRUE)
    elseif(NOT m MATCHES "${MAGEBORN_PCH_UNREAD_MACROS}" AND NOT m STREQUAL "")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(donor mageborn_pch)
  if(test)
    string(APPEND donor _test)
  endif()
  if(fmt)
    string(APPEND donor _fmt)
  else()
    string(APPEND donor _std)
  endif()
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

function(_mageborn_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _mageborn_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target of ours that has no precompiled header of its own the donor matching
# its macros. Called once, after all folders are added.
function(mageborn_precompile_all)
  if(TARGET GTest::gtest)
    _mageborn_pch_donor(mageborn_pch_test_std GTest::gtest GTest::gmock)
    target_precompile_headers(mageborn_pch_test_std PRIVATE ${MAGEBORN_PCH_STD} ${MAGEBORN_PCH_TEST})
    _mageborn_pch_donor(mageborn_pch_test_fmt GTest::gtest GTest::gmock fmt::fmt)
    target_precompile_headers(mageborn_pch_test_fmt PRIVATE
      ${MAGEBORN_PCH_STD} ${MAGEBORN_PCH_FMT} ${MAGEBORN_PCH_TEST})
  endif()
  _mageborn_pch_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
        OR t MATCHES "^mageborn_pch_")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(own OR reused OR NOT sources)
      continue()
    endif()
    _mageborn_pch_pick(${t} donor)
    if(NOT donor OR NOT TARGET ${donor})
      continue()
    endif()
    set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
    _mageborn_pch_use(${t})
  endforeach()
endfunction()
