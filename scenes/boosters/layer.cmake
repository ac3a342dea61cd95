list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoostersLayer.cpp)
list(APPEND SCENE_LIBS game_boosters)
