# The game's own sources, for the native and the browser build alike: every folder of src/
# except the hosts that only one build has (the runner, the server, the page's entry point,
# the native back ends). A new subsystem's folder is found without a line here.
file(GLOB LIFELONG_GAME_SOURCES CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/src/*/*.cpp" "${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp")
list(FILTER LIFELONG_GAME_SOURCES EXCLUDE REGEX "/src/(headless|server|web)/[^/]*$")
