list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeroLayer.cpp)
list(APPEND SCENE_LIBS game_hero game_economy skeleton)
