# Extra test targets of the subsystems, one include per topic.
include(${PROJECT_SOURCE_DIR}/cmake/ClassFileFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/ReferenceFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/E2E.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/WriterFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/BuilderFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/BodiesFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/RecompileFixtures.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/AccessorFixtures.cmake)
