# Warnings are errors where we develop (scripts/build.sh, so CI too); a packager's build with its own
# flags and compiler version reports them and goes on.
option(TOVREL_WERROR "Treat compiler warnings in our own targets as errors" OFF)

# Shared settings for every target of our own.
function(tovrel_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${TOVREL_WERROR}>:-Werror>)
endfunction()

# A static library made of every source file below one or more folders of src/ (FOLDERS adds more),
# less the files matching EXCLUDE, linked to LINKS. A folder without sources yet gives an interface
# library, so later layers can already name it.
function(tovrel_folder_library target folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINKS;FOLDERS" ${ARGN})
  set(sources)
  set(headers)
  foreach(each IN ITEMS ${folder} ${ARG_FOLDERS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${each}/*.cpp)
    file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${each}/*.h)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    tovrel_strict_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()
