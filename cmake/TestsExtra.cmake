include(${PROJECT_SOURCE_DIR}/cmake/E2E.cmake)
