# What a maker sets for a build of their own; BuildSettings.h hands the values to the game.

set(KELVORA_VERSION "" CACHE STRING "The version that the game reports, if not the project's")
set(KELVORA_MAKER_SERVER "" CACHE STRING "Scheme and host of the maker's web server")
set(KELVORA_PROMOTION_SERVER "" CACHE STRING "Scheme and host of the promotion feed's server")
set(KELVORA_QUIT_DIALOG_LINK "" CACHE STRING "What the quit dialog opens without a promoted game")
set(KELVORA_ARCHIVE_PASSWORD "com.zantrel.games.kelvora" CACHE STRING
    "Password of the save files; a build with another one discards the existing saves")

if(KELVORA_VERSION STREQUAL "")
    set(KELVORA_VERSION ${PROJECT_VERSION})
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.cpp.in BuildSettings.cpp @ONLY)
target_sources(kelvora PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/BuildSettings.cpp)
