# Language, warnings and sanitizers for every target of the project.

set(KELVORA_SANITIZE "" CACHE STRING "Value for -fsanitize=, or empty")
option(KELVORA_WERROR "Treat warnings as errors" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_compile_options(-Wall -Wextra -Wpedantic -fno-semantic-interposition)
if(KELVORA_WERROR)
    add_compile_options(-Werror)
endif()

if(KELVORA_SANITIZE)
    add_compile_options(-fsanitize=${KELVORA_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KELVORA_SANITIZE})
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(LibXml2 REQUIRED)

# Sets `variable` to every source file below the current folder.
function(kelvora_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()
