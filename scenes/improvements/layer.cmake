list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImprovementsLayer.cpp)
list(APPEND SCENE_LIBS game_upgrades)
