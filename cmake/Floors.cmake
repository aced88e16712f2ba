# SPDX-License-Identifier: GPL-3.0-or-later
# The floors of the house, bottom up: every library of the program and of the
# simulator stands on one floor and links only libraries of the floors below
# it (and Qt). HACKING.md's Layers table lists the same floors.
# audrel_check_floors() ends the configuration when a library links one on
# its own floor or above, or is on no floor at all: an arrow that runs
# sideways or back up is refused before anything is built.

set(AUDREL_FLOORS
  # 1: nothing of ours below: the meter's codes and frames, the exposure
  # arithmetic, the platform's port and clock, the one shared program state.
  "audrel_link audrel_exposure audrel_platform audrel_state audrel_version audrel_sim_logger"
  # 2: data files; the exchange over a port; dialogs; the simulated meter.
  "audrel_files audrel_meterlink audrel_platform_ui audrel_sim"
  # 3: the core over the data files: report pages, logger images, the
  # recording's logic, the library of measurements.
  "audrel_report audrel_logger audrel_recording audrel_library"
  # 4: the meter session and the main window; the PDF report drawn; the
  # example data file's workday, recorded by the recording's logic.
  "audrel_monitor audrel_views_report audrel_example_workday"
  # 5: the windows that show samples, the configuration windows.
  "audrel_views audrel_config"
  # 6: the windows built on the views: real-time list, logger, chart, library.
  "audrel_listwindow audrel_loggerwindows audrel_chart audrel_librarywindows"
  # 7: the composition and the batch companion.
  "audrel_program audrel_cli_support"
)

# The floor (1 = the lowest) of `library` in `out`, 0 when it is on none.
function(_audrel_floor_of library out)
  set(floor 0)
  set(number 0)
  foreach(libraries IN LISTS AUDREL_FLOORS)
    math(EXPR number "${number} + 1")
    string(REPLACE " " "|" alternatives "${libraries}")
    if(library MATCHES "^(${alternatives})$")
      set(floor ${number})
      break()
    endif()
  endforeach()
  set(${out} ${floor} PARENT_SCOPE)
endfunction()

# True for a library of ours; Qt's compiled-in resources (object libraries
# named after their target) are part of that target, not a library.
function(_audrel_is_library target out)
  set(result FALSE)
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|INTERFACE)_LIBRARY$")
      set(result TRUE)
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_audrel_libraries_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _audrel_libraries_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  list(FILTER targets INCLUDE REGEX "^audrel_")
  set(libraries)
  foreach(target IN LISTS targets)
    _audrel_is_library(${target} library)
    if(library)
      list(APPEND libraries ${target})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Called once every library is defined (and before audrel_precompile_qt,
# whose carriers are on no floor).
function(audrel_check_floors)
  _audrel_libraries_below(${CMAKE_SOURCE_DIR} libraries)
  set(problems)
  foreach(library IN LISTS libraries)
    _audrel_floor_of(${library} floor)
    if(floor EQUAL 0)
      list(APPEND problems "${library} is on no floor (cmake/Floors.cmake)")
      continue()
    endif()
    get_target_property(links ${library} LINK_LIBRARIES)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      # A static library's private links come back as $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^audrel_" OR link STREQUAL library)
        continue()
      endif()
      _audrel_is_library(${link} ours)
      if(NOT ours)
        continue()
      endif()
      _audrel_floor_of(${link} used)
      if(used EQUAL 0)
        list(APPEND problems "${library} links ${link}, which is on no floor")
      elseif(NOT used LESS floor)
        list(APPEND problems
          "${library} (floor ${floor}) links ${link} (floor ${used}): only floors below its own")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES problems)
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A library links sideways or upward:\n  ${text}")
  endif()
endfunction()
