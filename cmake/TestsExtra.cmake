# Extra test targets of the subsystems, one include per topic.
include(${PROJECT_SOURCE_DIR}/cmake/ClassFileFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/E2E.cmake)
