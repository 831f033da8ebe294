# Warning flags for every target of the project.
set(GRIDWRIGHT_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict inside libstdc++'s own string concatenation at -O2/-O3
# (GCC bug 105329): a false positive in the standard library, not in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GRIDWRIGHT_WARNINGS -Wno-restrict)
endif()
if(GRIDWRIGHT_WERROR)
  list(APPEND GRIDWRIGHT_WARNINGS -Werror)
endif()

# Adds the project's warning flags to a target (third-party headers come in as SYSTEM).
function(gridwright_warnings target)
  target_compile_options(${target} PRIVATE ${GRIDWRIGHT_WARNINGS})
endfunction()

# gridwright_library(NAME [SOURCES...]): a static library of the project. Without sources it
# globs the .cpp files of the current folder.
function(gridwright_library name)
  set(sources ${ARGN})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  gridwright_warnings(${name})
endfunction()
