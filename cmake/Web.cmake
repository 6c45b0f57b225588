# The browser build (emscripten): the same game core and content, packed into lifelong.js +
# lifelong.wasm, copied with the page's files into dist/ under names made from their content.
set(LIFELONG_DIST_DIR "${PROJECT_SOURCE_DIR}/dist" CACHE PATH "Where the page is assembled")

# nlohmann-json is header-only; the emscripten sysroot cannot see /usr/include, so the one
# folder is linked in on its own.
set(VENDOR_INCLUDE "${CMAKE_BINARY_DIR}/vendor")
file(MAKE_DIRECTORY "${VENDOR_INCLUDE}")
if(NOT EXISTS "${VENDOR_INCLUDE}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${VENDOR_INCLUDE}/nlohmann" SYMBOLIC)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Sources.cmake)
file(GLOB WEB_ENTRY_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/web/*.cpp")
set(WEB_GAME_SOURCES ${LIFELONG_GAME_SOURCES} ${WEB_ENTRY_SOURCES})

file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
set(PACKED_CONTENT "${CMAKE_BINARY_DIR}/PackedContent.cpp")
add_custom_command(OUTPUT "${PACKED_CONTENT}"
  COMMAND "${PROJECT_SOURCE_DIR}/tools/pack-content" "${PROJECT_SOURCE_DIR}/content" "${PACKED_CONTENT}"
  DEPENDS ${CONTENT_FILES} "${PROJECT_SOURCE_DIR}/tools/pack-content"
  COMMENT "Packing content/")

add_executable(lifelong ${WEB_GAME_SOURCES} "${PACKED_CONTENT}")
target_include_directories(lifelong PRIVATE src "${VENDOR_INCLUDE}")
target_compile_definitions(lifelong PRIVATE JSON_NOEXCEPTION)
# Optimised for size where that costs the start nothing (measured: -Oz and -Os start alike),
# across the whole program (-flto), with emscripten's small allocator.
set(LIFELONG_WEB_OPT "-Oz" CACHE STRING "The browser build's optimisation level")
set(LIFELONG_WEB_MALLOC "emmalloc" CACHE STRING "The browser build's allocator (emmalloc, dlmalloc)")
target_compile_options(lifelong PRIVATE ${LIFELONG_WEB_OPT} -flto -fno-exceptions -fno-rtti)
set_target_properties(lifelong PROPERTIES SUFFIX ".js")
target_link_options(lifelong PRIVATE
  ${LIFELONG_WEB_OPT} -flto -fno-exceptions -fno-rtti -sMALLOC=${LIFELONG_WEB_MALLOC}
  -sMODULARIZE=1 -sEXPORT_NAME=createLifelong -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sTOTAL_STACK=1048576
  "-sEXPORTED_FUNCTIONS=[_lifelong_start,_lifelong_start_step,_lifelong_advance,_lifelong_click,_lifelong_end_edit,_lifelong_select,_lifelong_answer,_lifelong_content,_lifelong_storage_written,_lifelong_returned_length,_lifelong_children,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[cwrap,UTF8ToString,lengthBytesUTF8,stringToUTF8]")

file(GLOB PAGE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*.html" "${PROJECT_SOURCE_DIR}/web/*.js"
  "${PROJECT_SOURCE_DIR}/web/*.css" "${PROJECT_SOURCE_DIR}/web/*.webmanifest")
file(GLOB ICON_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/icons/*")
# The page is assembled under its plain names, then copied into dist/ named by content
# (tools/hash-page), so every file but index.html, sw.js and the manifest can be cached for good.
set(PAGE_STAGE "${CMAKE_BINARY_DIR}/page")
add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${PAGE_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PAGE_STAGE}/icons"
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_FILES} "${PAGE_STAGE}/"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/web/icons" "${PAGE_STAGE}/icons"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:lifelong>/lifelong.js" "$<TARGET_FILE_DIR:lifelong>/lifelong.wasm"
    "${PAGE_STAGE}/"
  COMMAND "${PROJECT_SOURCE_DIR}/tools/hash-page" "${PAGE_STAGE}" "${LIFELONG_DIST_DIR}"
  DEPENDS lifelong ${PAGE_FILES} ${ICON_FILES} "${PROJECT_SOURCE_DIR}/tools/hash-page"
  COMMENT "Assembling the page in ${LIFELONG_DIST_DIR}")
