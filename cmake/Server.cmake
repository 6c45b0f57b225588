# lifelong-serve: the small web server of the browser build (static files of dist/ and the
# time answer), and its library for the tests. Native builds only.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
# Stored Brotli bodies are checked against their file before they are served.
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)

file(GLOB SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/server/*.cpp)
list(FILTER SERVER_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(lifelong_server_lib STATIC ${SERVER_SOURCES})
target_include_directories(lifelong_server_lib PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../src)
# The world boards: SQLite (embedded) and PostgreSQL through libpq, both from Debian.
find_package(PostgreSQL REQUIRED)
target_link_libraries(lifelong_server_lib PUBLIC PkgConfig::BROTLIDEC ZLIB::ZLIB Threads::Threads
  SQLite::SQLite3 PostgreSQL::PostgreSQL nlohmann_json::nlohmann_json)

add_executable(lifelong-serve ${CMAKE_CURRENT_LIST_DIR}/../src/server/main.cpp)
target_link_libraries(lifelong-serve PRIVATE lifelong_server_lib)

# Debian's cpp-httplib is a compiled library, not header-only. Its pkg-config flags carry the
# CPPHTTPLIB_*_SUPPORT defines it was built with; the header must see the same ones or the
# classes differ between our code and the library. The stand-in and the tests' clients use it.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# lifelong-time-standin: the stand-in web time service the tests and scenarios ask instead of
# the public one.
add_library(lifelong_standin_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/../tools/standin/TimeStandin.cpp)
target_include_directories(lifelong_standin_lib PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../tools)
target_link_libraries(lifelong_standin_lib PUBLIC lifelong_server_lib PkgConfig::CPPHTTPLIB ZLIB::ZLIB)
add_executable(lifelong-time-standin ${CMAKE_CURRENT_LIST_DIR}/../tools/standin/main.cpp)
target_link_libraries(lifelong-time-standin PRIVATE lifelong_standin_lib)

# boards-load: the world boards' load generator and checks (tests/boards/load-test).
add_executable(boards-load ${CMAKE_CURRENT_LIST_DIR}/../tools/boards-load/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tools/boards-load/LoadRun.cpp ${CMAKE_CURRENT_LIST_DIR}/../tools/boards-load/BoardsCheck.cpp)
target_include_directories(boards-load PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tools)
target_link_libraries(boards-load PRIVATE lifelong_server_lib)
